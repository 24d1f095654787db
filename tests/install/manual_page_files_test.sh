#!/bin/bash
# The manual page's FILES name the journal folder where a rename really writes its journal,
# under XDG_STATE_HOME and without it.
#   manual_page_files_test.sh QUILLORY PAGE SAMPLES-DIR
set -u
source "$(dirname "$0")/help_words.sh"
program=$1 page=$2 samples=$3
[ -d "$samples" ] || { echo "SKIPPED: no folder $samples beside the checkout"; exit 77; }

files=$(sed -e 's/\\f[BIRP]//g' -e 's/\\&//g' -e 's/\\-/-/g' "$page" | sed -n '/^\.SH FILES/,/^\.SH /p')
[ -n "$files" ] || { echo "FAIL: the manual page has no FILES section" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# journal_folder VARIABLE ENV...: the folder that one rename's journal lands in, relative
# to the folder VARIABLE names.
journal_folder() {
  local base=$work/$1 run=$work/run-$1 journal
  shift
  mkdir -p "$base" "$run"
  cp "$samples/test_usability_base_tag.spc" "$run/a.spc" || return 1
  env -u XDG_STATE_HOME "$@" "$program" rename --format 'x %1' "$run/a.spc" >/dev/null 2>"$run/err" ||
    { echo "FAIL: rename with $*: $(cat "$run/err")" >&2; return 1; }
  journal=$(find "$base" -type f | head -n 1)
  [ -n "$journal" ] || { echo "FAIL: no journal below $base" >&2; return 1; }
  dirname "${journal#"$base"/}"
}

cases=(
  # how it is spelt in the page | the variable | the environment of the rename
  "\$XDG_STATE_HOME|state|XDG_STATE_HOME=$work/state HOME=$work/home"
  "~|home|HOME=$work/home"
)
for c in "${cases[@]}"; do
  IFS='|' read -r spelt variable environment <<<"$c"
  read -r -a environment <<<"$environment"
  folder=$(journal_folder "$variable" "${environment[@]}") || { failures=$((failures + 1)); continue; }
  grep -Fq -- "$spelt/$folder/" <<<"$files" || fail "FILES does not name $spelt/$folder/"
done
exit $((failures > 0))
