#!/usr/bin/env bash
# quillory-cli.exe edit under Wine, with a scripted editor: the list is notepad's (a
# byte-order mark, CRLF), one line changed renames that file so and the others as
# previewed, undo takes it back; a refused list or a failing editor moves nothing.
#   edit_wine_test.sh WINE-RUN QUILLORY-CLI-EXE SCRIPT-EDITOR-EXE
set -uo pipefail
wine_run=$1 exe=$2 editor_exe=$3
. "$(dirname "$0")/wine_music_folder.sh"

windows() { printf 'Z:%s' "${1//\//\\}"; }  # a host path as Wine's drive Z: has it
record="$work/record"
editor() { printf '"%s" --record "%s"' "$(windows "$editor_exe")" "$(windows "$record")"; printf ' %s' "$@"; }
edit() { EDITOR="$1" VISUAL= "$wine_run" "$exe" edit "${@:2}" --format=%2 1.spc 2.spc 3.spc 2>"$work/err"; }
# The path of the list the editor was given, as Windows has it and as this side sees it.
windows_list() { head -1 "$record" | tr -d '\r'; }
list_path() { "$wine_run" winepath -u "$(windows_list)" 2>/dev/null; }

spc 1.spc One
spc 2.spc Two
spc 3.spc Three
before=$(tree)

# One line changed: that file gets the typed name, the others the previewed ones.
edit "$(editor --replace '"\tTwo.spc\t=\tDeux\t"')" >"$work/out" || fail "edit: $(cat "$work/err")"
[ -f One.spc ] && [ -f Deux.spc ] && [ -f Three.spc ] || fail "not renamed as edited: $(ls)"
python3 - "$record" <<'PY' || fail "the list was not notepad's: $(head -c 200 "$record" | od -c | head)"
import sys
data = open(sys.argv[1], "rb").read()
path, mode, text = data.split(b"\n", 2)
assert text.startswith(b"\xef\xbb\xbf# quillory edit:"), text[:40]
assert b"\r\n2\tTwo.spc\t# 2.spc\r\n" in text, text
assert text.count(b"\n") == text.count(b"\r\n"), "a line without its CR"
PY
[ -e "$(list_path)" ] && fail "the list was left in the temporary folder"
journal=$(journal_of_this_folder)
[ -n "$journal" ] || fail "no journal of the edit"
"$wine_run" "$exe" undo "$journal" >/dev/null 2>&1 || fail "undo failed"
[ "$(tree)" = "$before" ] || fail "undo left: $(tree)"

# Two rows given one name: nothing moves, the line is named, the list is kept for --from.
edit "$(editor --replace '"\tTwo.spc\t=\tOne\t"')" >"$work/out" && fail "two rows of one name were taken"
[ "$(tree)" = "$before" ] || fail "a refused list moved files: $(tree)"
grep -q ':12: line 11 gives the same name .One.spc.' "$work/err" || fail "the line not named: $(cat "$work/err")"
grep -q 'nothing was moved; the list is kept in ' "$work/err" || fail "the kept list not said: $(cat "$work/err")"
list=$(list_path)
[ -f "$list" ] || fail "the refused list was not kept"
sed -i 's/^2\tOne\t/2\tDeux\t/' "$list"
EDITOR=x "$wine_run" "$exe" edit --from "$(windows_list)" --format=%2 1.spc 2.spc 3.spc >/dev/null 2>"$work/err" ||
  fail "--from the mended list: $(cat "$work/err")"
[ -f Deux.spc ] || fail "--from did not rename: $(ls)"
"$wine_run" "$exe" undo "$(journal_of_this_folder)" >/dev/null 2>&1 || fail "undo of --from failed"
rm -f "$list"

# A Japanese name, typed as UTF-8 text, lands as it is where each file's code page is chosen.
printf '\tTwo.spc\t=\t\xe3\x81\x8f\xe3\x82\x8d\xe3\x81\xae\t' >"$work/pair"
edit "$(editor --replace-from "\"$(windows "$work/pair")\"")" --encoding auto >"$work/out" ||
  fail "a Japanese name: $(cat "$work/err")"
[ -f "$(printf '\xe3\x81\x8f\xe3\x82\x8d\xe3\x81\xae.spc')" ] || fail "the Japanese name is not on the disk: $(ls)"
"$wine_run" "$exe" undo "$(journal_of_this_folder)" >/dev/null 2>&1 || fail "undo of the Japanese name failed"
[ "$(tree)" = "$before" ] || fail "undo left: $(tree)"

# An editor that fails moves nothing.
edit "$(editor --replace '"\tTwo.spc\t=\tDeux\t"' --exit 3)" >"$work/out" && fail "a failing editor's list was taken"
grep -q 'the editor ended with status 3: nothing was moved' "$work/err" || fail "not said: $(cat "$work/err")"
[ "$(tree)" = "$before" ] || fail "a failing editor moved files: $(tree)"
echo "ok"
