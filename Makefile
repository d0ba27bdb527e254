# A thin driver for CMake. `make run` builds the programs and starts the menu on its demo
# drive; `make test` builds everything and runs every test; `make docs` writes the README's
# tables afresh; `make pictures` the README's pictures. Warnings are errors here. `make
# install` builds the programs for use in a tree of their own and installs them into
# $(DESTDIR)$(PREFIX); `make deb` makes the Debian package of them.
BUILD ?= build
RELEASE ?= build-release
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORV_WERROR=ON
PROGRAMS = quorv qcommand quorv-demo

.PHONY: programs build run test bench docs pictures release install deb clean

# Only what `make run` runs; a build tree that has none yet is made without the tests, which
# need GoogleTest.
programs:
	@tools/check-deps.sh
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target $(PROGRAMS)

run: programs
	@tools/run-demo.sh $(BUILD)

build:
	@tools/check-deps.sh --for-tests
	@$(CONFIGURE) -DBUILD_TESTING=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@ls $(BUILD)/bench/*_bench >/dev/null 2>&1 || { echo "The benchmarks need Google Benchmark: sudo apt-get install libbenchmark-dev" >&2; exit 1; }
	@for b in $(BUILD)/bench/*_bench; do $$b; done

# The README's tables of keys and variables written afresh from src/app/reference.cpp.
docs:
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) --target readme-tables

# The README's pictures drawn afresh from the screens into doc/pictures.
pictures:
	@[ -f $(BUILD)/CMakeCache.txt ] || $(CONFIGURE) -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(BUILD) --target quorv-pictures
	@tools/pictures/make-pictures.sh $(BUILD)/tools/pictures/quorv-pictures doc/pictures

# The installed programs: a Release build without the tests. The prefix is given at install
# time (the programs find each other by the path between bin/ and libexec/), so a tree built
# once installs anywhere, and `sudo make install` after `make release` builds nothing as root.
release:
	@tools/check-deps.sh
	@[ -f $(RELEASE)/CMakeCache.txt ] || cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS)

install: release
	@DESTDIR="$(DESTDIR)" cmake --install $(RELEASE) --prefix "$(PREFIX)"

deb: release
	@cd $(RELEASE) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(RELEASE)
