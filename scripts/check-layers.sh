#!/usr/bin/env bash
# Holds every #include in src/, tools/, bench/ and fuzz/ to the layer table (scripts/layers.table).
# Usage: check-layers.sh [REPO] [TABLE]   (--floors as the first argument prints the floors)
# Prints every offending file and line; exits non-zero if there is any.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
floors=0
[ "${1:-}" = --floors ] && { floors=1; shift; }
repo=${1:-$here/..}
table=${2:-$here/layers.table}
cd "$repo" || exit 2
[ -r "$table" ] || { echo "no layer table at $table"; exit 2; }

trees=()
for t in src tools bench fuzz; do [ -d "$t" ] && trees+=("$t"); done
sources() { find "${trees[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sort; }

# The awk reads three streams, told apart by the first field: T (table lines), F (every source
# file), I (file:line:include). Names are the ones includes use: src/ drops its prefix.
{
  sed 's/#.*//' "$table" | awk 'NF { print "T", $0 }'
  sources | awk '{ print "F", $0 }'
  sources | xargs grep -nE '^\s*#\s*include\s*[<"]' /dev/null | awk '{ print "I", $0 }'
} | awk -v floors="$floors" '
function name(path) { sub(/^src\//, "", path); return path }
function folder(path) { sub(/[^\/]*$/, "", path); return path }
function owner(n,    r, best) {
    best = ""
    for (r in rows)
        if ((r == n || (r ~ /\/$/ && substr(n, 1, length(r)) == r)) && length(r) > length(best)) best = r
    return best
}
# The folder row a header row is opened out of.
function home(r,    f, best) {
    best = ""
    for (f in rows)
        if (f ~ /\/$/ && f != r && substr(r, 1, length(f)) == f && length(f) > length(best)) best = f
    return best
}
function may(r, o) {
    if (o == r) return 1
    if (o !~ /\/$/ && home(o) == r) return 1
    if ((r, o) in allow) return 1
    if (o !~ /\/$/ && (r, home(o)) in allow) return 1
    return 0
}
function fail(msg) { print "layer violation: " msg; bad = 1 }
# Depth-first walk over the rows a row names (and the headers opened out of it); a row met again
# while it is still on the walk is a loop in the table.
function walk(r, path,    e, n, h) {
    if (state[r] == 2) return height[r]
    if (state[r] == 1) { fail("the table loops: " path " -> " r); return 0 }
    state[r] = 1
    h = 0
    for (e = 1; e <= count[r]; e++) { n = walk(edge[r, e], path " -> " r); if (n + 1 > h) h = n + 1 }
    state[r] = 2
    height[r] = h
    return h
}
$1 == "T" {
    r = $2
    if (r in rows) fail("the table has two rows for " r)
    rows[r] = 1; order[++nrows] = r
    for (i = 3; i <= NF; i++) { allow[r, $i] = 1; named[r, i] = $i; width[r] = NF }
    next
}
$1 == "F" { file = $2; exists[file] = 1; files[++nfiles] = file; next }
$1 == "I" {
    line = substr($0, 3)
    split(line, part, ":"); file = part[1]; at = part[2]
    text = substr(line, length(file) + length(at) + 3)
    r = owner(name(file))
    if (r == "") next  # reported once below, with the file
    if (match(text, /<SDL[^>]*>/)) {
        if (!((r, "<SDL>") in allow)) fail(file ":" at ": " text " (only a row that names <SDL> includes SDL; " r " does not)")
        next
    }
    if (!match(text, /"[^"]+"/)) next
    inc = substr(text, RSTART + 1, RLENGTH - 2)
    # Resolved as the compiler would: beside the file, then under src/, then under tools/.
    if (folder(file) inc in exists) target = folder(file) inc
    else if ("src/" inc in exists) target = "src/" inc
    else if ("tools/" inc in exists) target = "tools/" inc
    else next  # not ours
    o = owner(name(target))
    if (o == "" || may(r, o)) next
    fail(file ":" at ": " text " (" r " may not include " o ")")
    next
}
END {
    for (i = 1; i <= nrows; i++) {
        r = order[i]
        for (j = 3; j <= width[r]; j++) {
            e = named[r, j]
            if (e == "<SDL>") continue
            if (!(e in rows)) { fail("the row " r " names " e ", which has no row"); continue }
            edge[r, ++count[r]] = e
        }
        if (r !~ /\/$/ && home(r) != "") edge[home(r), ++count[home(r)]] = r
    }
    for (i = 1; i <= nrows; i++) walk(order[i], "")
    for (i = 1; i <= nfiles; i++) {
        r = owner(name(files[i]))
        if (r == "") { f = folder(name(files[i])); if (!(f in told)) fail(files[i] " has no row in the layer table (add one for " f ")"); told[f] = 1 }
    }
    if (floors) {
        for (i = 1; i <= nrows; i++) print "floor " height[order[i]] + 1 "  " order[i] | "sort -k2,2n -k3"
        close("sort -k2,2n -k3")
    }
    if (!bad) print "layers ok"
    exit bad
}'
