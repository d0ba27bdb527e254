#!/usr/bin/env bash
# Fails when a source file under src/ includes a layer its folder may not use, or a header
# private to other layers, by the table in allowed.txt beside this script.
# Usage: check_layers.sh SOURCE_ROOT [TABLE]
set -euo pipefail
src=${1:?source root}
table=${2:-$(dirname "$0")/allowed.txt}

declare -A allowed private
while IFS= read -r line; do
    line=${line%%#*}
    [[ $line == *:* ]] || continue
    if [[ ${line%%:*} == *.h ]]; then
        private[${line%%:*}]=" ${line#*:} "
    else
        allowed[${line%%:*}]=" ${line#*:} "
    fi
done <"$table"

# The longest folder of the table that holds PATH (a path relative to src/).
layer_of() {
    local dir=$1 best=""
    for layer in "${!allowed[@]}"; do
        if [[ $dir == "$layer" || $dir == "$layer"/* ]] && ((${#layer} > ${#best})); then
            best=$layer
        fi
    done
    printf '%s' "$best"
}

faults=0
while IFS= read -r file; do
    rel=${file#"$src"/}
    own=$(layer_of "$(dirname "$rel")")
    if [[ -z $own ]]; then
        echo "$rel: its folder is not in the table"
        faults=$((faults + 1))
        continue
    fi
    while IFS= read -r include; do
        case $include in
            \<curses.h\> | \<ncurses*\> | \<term.h\>) used=curses ;;
            \"*/*\") include=${include#\"} include=${include%\"} used=$(layer_of "$(dirname "$include")") ;;
            *) continue ;;
        esac
        [[ $used == "$own" ]] && continue
        if [[ -n ${private[$include]:-} && ${private[$include]} != *" $own "* ]]; then
            echo "$rel: includes $include, which is private to the $used layer"
            faults=$((faults + 1))
            continue
        fi
        if [[ -z $used || ${allowed[$own]} != *" $used "* ]]; then
            echo "$rel: includes $include, which the $own layer may not use"
            faults=$((faults + 1))
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*\([<"][^>"]*[>"]\).*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.inc' \) | sort)

if ((faults > 0)); then
    echo "$faults forbidden include(s)"
    exit 1
fi
echo "layers: every include is allowed"
