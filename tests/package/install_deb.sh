#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack from the build tree, its dependencies
# those of the shared libraries linked (the terminal back end reads terminfo: libtinfo; the C++
# runtime is linked in), as lintian takes it where lintian is installed, unpacked into a scratch root,
# where the installed quorv tells its version and runs the launch loop on a temporary drive
# (the launch test, in tmux).
# Usage: install_deb.sh BUILD-DIR LAUNCH-TEST
set -u
build=$1
launch_test=$2
for tool in cpack dpkg-deb dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool not installed: skipped (dpkg-shlibdeps comes with dpkg-dev)"
        exit 77
    fi
done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out") \
    >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log" >&2; fail "cpack did not make the package"; }
deb=$(ls "$scratch"/out/*.deb)

depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for package in libc6 libtinfo6; do
    grep -qxF "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
# The C++ runtime is linked in, for the menu's start (see the README): none of its packages.
for package in libstdc++6 libgcc-s1; do
    ! grep -qxF "$package" <<<"$names" || fail "Depends names $package, which is linked in: $depends"
done
[[ $(dpkg-deb -f "$deb" Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] ||
    fail "the maintainer has no name and address: $(dpkg-deb -f "$deb" Maintainer)"

# As a distribution takes a package: no error or warning from lintian, and none of the notes
# that say a hardening flag is missing or a file is there twice.
if command -v lintian >/dev/null 2>&1; then
    lintian --display-info --display-experimental "$deb" >"$scratch/lintian.log" 2>&1
    grep -v "running with root privileges" "$scratch/lintian.log"
    if grep -E '^(E|W): |^I: [^ ]+ hardening-|^X: [^ ]+ duplicate-files' "$scratch/lintian.log"; then
        fail "lintian finds the faults above"
    fi
else
    echo "lintian not installed: the package's lint skipped"
fi

dpkg-deb -x "$deb" "$scratch/root"
root=$scratch/root
files=$(cd "$root" && find . -type f | sort)
pictures=$(cd "$(dirname "$0")/../../doc/pictures" && ls *.png | sed 's|^|./usr/share/doc/quorv/doc/pictures/|')
expected=$(printf '%s\n' ./usr/bin/quorv ./usr/libexec/quorv/qcommand \
    ./usr/share/doc/quorv/copyright ./usr/share/doc/quorv/changelog.gz \
    ./usr/share/doc/quorv/README.md $pictures ./usr/share/man/man1/quorv.1.gz | sort)
[ "$files" = "$expected" ] || fail "the package holds:"$'\n'"$files"
[ -z "$(cd "$root" && find . -type f -exec md5sum {} + | sort | uniq -w32 -d)" ] ||
    fail "files held twice: $(cd "$root" && find . -type f -exec md5sum {} + | sort | uniq -w32 -D)"

# What make install runs: the same files staged under DESTDIR, in a prefix of their own.
stage=$scratch/stage
DESTDIR="$stage" cmake --install "$build" --prefix /opt/quorv >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log" >&2; fail "cmake --install did not install"; }
staged=$(cd "$stage/opt/quorv" && find . -type f | sort)
[ "$staged" = "$(sed 's|^\./usr/|./|' <<<"$files")" ] || fail "make install installs:"$'\n'"$staged"
"$stage/opt/quorv/bin/quorv" --version >/dev/null || fail "the staged quorv does not run"

version=$("$root/usr/bin/quorv" --version) || fail "the installed quorv --version failed"
[[ $version =~ ^Quorvanta\ [0-9] ]] || fail "the installed quorv --version says: $version"
[ "$(dpkg-deb -f "$deb" Version)" = "${version#Quorvanta }" ] || fail "package version $(dpkg-deb -f "$deb" Version), program $version"

bash "$launch_test" "$root/usr/bin/quorv"
status=$?
[ "$status" = 77 ] && echo "the package is sound; the launch loop needs tmux: skipped"
exit "$status"
