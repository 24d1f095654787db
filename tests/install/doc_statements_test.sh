#!/bin/bash
# What the manual page, the guide in doc/ and the zip's README.txt say can be run, run as
# written on a copy of the sample collection, and their lists held to the program:
#   - every example of the manual, in order, and every whole `quillory ...` command of the
#     guide, run and not refused (the guide's) or ending well (the manual's);
#   - README.txt's commands, quillory-cli standing for quillory and a folder of the test's
#     own for its Windows folders, ending well, and every option it names known;
#   - the range of --pad the documents give, the one the program refuses outside of;
#   - the status texts: the guide's table and README.txt's list hold every one the
#     program shows (README.txt: the window's, which shows no folders, devices or duplicates).
#   doc_statements_test.sh QUILLORY REPOSITORY SAMPLES
set -u
quillory=$1 repository=$2 samples=$3
doc=$repository/doc
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

export PATH="$(cd "$(dirname "$quillory")" && pwd):$PATH" HOME=$work XDG_STATE_HOME=$work/state
source "$(dirname "$0")/make_spc.sh"

# A fresh copy of the samples (where they are) in ~/music/spc, beside song.spc, as the
# examples name it, and two games' files with tracks (no sample has a game, a track and a song).
shopt -s nullglob
fresh_collection() {
  rm -rf "$work/music" "$work/state"
  mkdir -p "$work/music/spc"
  for file in "$samples"/*.spc; do cp "$file" "$work/music/spc/"; done
  make_spc "$work/music/spc/song.spc" "Cyber Knight 2" "Field 3" 3
  make_spc "$work/music/spc/ct-05.spc" "Chrono Trigger" "Game Over" 5
  make_spc "$work/music/spc/som-12.spc" "Secret of Mana" "Into the Thick of It" 12
  # A set, as the manual's example of one names it.
  (cd "$work/music/spc" && python3 -c 'import sys, zipfile; zipfile.ZipFile("Chrono Trigger.zip", "w").write(sys.argv[1], "ct-101.spc")' ct-05.spc)
}

# runs CONTEXT EXPECTED COMMAND: EXPECTED is "ok" (exit 0) or "accepted" (not 2, a refused
# command line); the command runs in ~/music/spc.
runs() {
  local context=$1 expected=$2 command=$3 status
  output=$(cd "$work/music/spc" && bash -c "$command" 2>&1 </dev/null)
  status=$?
  if [ "$expected" = ok ] && [ "$status" -ne 0 ] || [ "$status" -eq 2 ]; then
    fail "$context: '$command' exits $status: $output"
  fi
}

# The manual's examples: its tab-indented command lines, scdoc's escapes undone, each on a
# fresh collection; an undo takes back the batch of the example before it (one that follows
# an undo, that example's again).
mapfile -t examples < <(grep -P '^\t+(quillory|find) ' "$doc/quillory.1.scd" | sed -e 's/^\t*//' -e 's/\\\*/*/g')
[ "${#examples[@]}" -ge 10 ] || fail "the manual's examples were not found (${#examples[@]})"
batch="" previous=""
for command in "${examples[@]}"; do
  if [ "$command" != "quillory undo" ]; then
    fresh_collection
    batch=$command
  elif [ "$previous" = "quillory undo" ]; then
    fresh_collection
    runs "quillory(1)" ok "$batch"
  fi
  runs "quillory(1)" ok "$command"
  previous=$command
done

# The guide's commands written whole in a sentence: no placeholder in capitals, no ellipsis,
# and a command that reads files naming them.
fresh_collection
mapfile -t commands < <(grep -oh '`quillory [^`]*`' "$doc"/*.md | tr -d '`' | grep -v '[A-Z][A-Z]\|\.\.\.' |
                        grep -E '^quillory (--version|--help|undo|history|help format|(tags|preview|rename) .* (\.|~[^ ]*|[^ ]*/[^ ]*|[^ ]*\.spc)( \|.*)?$)' | sort -u)
[ "${#commands[@]}" -ge 5 ] || fail "the guide's commands were not found (${#commands[@]})"
for command in "${commands[@]}"; do runs "doc/" accepted "$command"; done

# README.txt: its examples and its list of commands (their descriptions cut off), in order.
readme_txt=$doc/windows/README.txt
fresh_collection
mkdir -p "$work/music/spc/sub"
make_spc "$work/music/spc/sub/a.spc" "Sound Test" "Title" 1
mapfile -t lines < <(grep '^  quillory-cli [a-z]' "$readme_txt" | grep -v 'COMMAND' |
                     sed -e 's/^  //' -e 's/   .*//' -e 's/^quillory-cli/quillory/' \
                         -e 's/FILE-OR-FOLDER\.\.\././' -e 's/C:\\Music\\SPC/./' -e 's/"D:\\Games\\Sound Test"/sub/' \
                         -e 's/D:\\Music\\Library/library/' -e 's/D:\\Downloads/./')
[ "${#lines[@]}" -ge 8 ] || fail "README.txt's commands were not found (${#lines[@]})"
for command in "${lines[@]}"; do runs "README.txt" ok "$command"; done
helps=$(for command in tags preview rename edit undo history; do quillory "$command" --help; done 2>&1)
for option in $(grep -o -- '--[a-z][a-z-]*' "$readme_txt" | sort -u); do
  grep -q -- "$option\b" <<<"$helps" || fail "README.txt names $option, which no command takes"
done

# --pad: the range the guide and the manual give is the one the program keeps to.
range=$(quillory preview --pad 10 . 2>&1 | grep -o '[0-9] to [0-9]')
[ -n "$range" ] || fail "--pad 10 is not refused with a range"
quillory preview --pad "${range%% *}" "$work/music/spc" >/dev/null 2>&1 || fail "--pad ${range%% *} is refused"
grep -q -- "--pad N.*($range" "$doc/using.md" || fail "doc/using.md does not give --pad the range $range"
grep -A2 -- '^\*--pad\* _N_' "$doc/quillory.1.scd" | grep -q "($range" ||
  fail "the manual does not give --pad the range $range"

# Status texts: each the program has is in the guide's table (with its JSON code), and each
# the window can show is in README.txt's list; neither lists one the program lacks.
mapfile -t statuses < <(sed -n 's/^inline constexpr char kStatus[A-Za-z]*\[\] = "\(\* [^"]*\)";$/\1/p' \
                          "$repository/core/status_texts.h")
[ "${#statuses[@]}" -ge 8 ] || fail "the program's status texts were not found"
table=$(grep '^| `\* ' "$doc/format.md")
listed=$(grep -o '^     \* [^ ].*' "$readme_txt" | sed -e 's/^     //' -e 's/  .*//')
for status in "${statuses[@]}"; do
  grep -qF "| \`$status\`" <<<"$table" || fail "doc/format.md's table lacks \"$status\""
  case "$status" in
    *folder*|*device*|*"Same contents"*) ;;  # the command line's alone
    *) grep -qxF "$status" <<<"$listed" || fail "README.txt's list lacks \"$status\"" ;;
  esac
done
while IFS= read -r status; do
  printf '%s\n' "${statuses[@]}" | grep -qxF "$status" || fail "README.txt lists \"$status\", which the program lacks"
done <<<"$listed"

[ "$failures" -eq 0 ]
