#!/usr/bin/env bash
# layer_calls.sh -- the calls between the source folders go one way only, as the includes do (layers.sh): no
# object file uses a function or a record defined in a folder above its own or in a backend beside its own.
# Read from the object files, so that a declaration written by hand, which no include shows, is seen too.
# The one way up is the platform's seam: its core calls what every backend linked defines (display.h,
# speech.h, ...).
# Usage: layer_calls.sh OBJECT-FILE... (each as the build makes it, .../CMakeFiles/<target>.dir/src/...;
# a ;-separated list counts as several)
set -euo pipefail
source "$(dirname "$0")/layer_ranks.sh"
objects=()
for arg in "$@"; do
    IFS=';' read -ra some <<<"$arg"
    objects+=("${some[@]}")
done
[ "${#objects[@]}" -gt 0 ] || { echo "no object files"; exit 2; }
table=$(mktemp)
trap 'rm -f "$table"' EXIT
for object in "${objects[@]}"; do                # object, its target, its source, the source folder's rank and name
    source=${object#*/CMakeFiles/*.dir/}
    source=${source#./}
    [[ $object == */CMakeFiles/*.dir/* && $source == src/*.o ]] || { echo "not an object of src/: $object"; exit 2; }
    source=${source#src/}
    source=${source%.o}
    target=${object%%.dir/*}
    target=${target##*/}
    rank "${source%/*}"
    [ "$rank" -ge 0 ] || { echo "unknown folder: ${source%/*} ($object)"; exit 2; }
    printf '%s %s %s %s %s\n' "$object" "$target" "$source" "$rank" "$named" >>"$table"
done
report=$(nm -A "${objects[@]}" | awk '
    NR == FNR { target[$1] = $2; source[$1] = $3; rank[$1] = $4; named[$1] = $5
                if ($4 == 1 && !($2 in backend)) { backend[$2] = 1; backends++ }
                next }
    { object = $1; sub(/:[^:]*$/, "", object); type = $(NF - 1); symbol = $NF }
    type ~ /^[TDBRGSC]$/ {
        definers[symbol] = definers[symbol] SUBSEP object
        kind[symbol] = type == "T" ? "calls" : "uses"
        if (rank[object] == 1 && !((symbol, target[object]) in filled)) {   # a backend fills it
            filled[symbol, target[object]] = 1
            fills[symbol]++
        }
        next }
    type == "U" { used[object, symbol] = 1 }
    END {
        for (pair in used) {
            split(pair, p, SUBSEP); object = p[1]; symbol = p[2]
            if (!(symbol in definers)) continue
            n = split(substr(definers[symbol], 2), d, SUBSEP); lowest = d[1]; down = 0
            for (i = 1; i <= n; i++) {
                if (rank[d[i]] < rank[lowest]) lowest = d[i]
                if (named[d[i]] == named[object] || rank[d[i]] < rank[object]) down = 1
            }
            if (down) continue
            if (rank[object] == 0 && rank[lowest] == 1 && fills[symbol] == backends) continue   # the seam
            where = rank[lowest] > rank[object] ? "above" : "beside"
            print source[object] " " kind[symbol] " " symbol " from " source[lowest] ", a folder " where " it"
        }
    }' "$table" - | c++filt | sort -u)
if [ -n "$report" ]; then
    echo "$report"
    exit 1
fi
echo "every call points down"
