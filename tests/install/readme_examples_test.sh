#!/bin/bash
# The sessions of the README's "A first look" run as they are written, from the repository's
# folder, and print what the README shows.
#   readme_examples_test.sh QUILLORY README REPOSITORY
set -u
quillory=$1 readme=$2 repository=$3
# The section reads the samples where they lie beside the repository.
samples=$(realpath -m "$repository/../shared/samples")
[ -d "$samples" ] || { echo "SKIPPED: no folder $samples beside the checkout"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The section's indented blocks: "$ " lines are commands (a trailing '\' continues one), the
# lines under one are what it prints.
section=$(awk '/^## A first look/ { on = 1; next } on && /^## / { exit } on' "$readme")
blocks=$(printf '%s\n' "$section" | awk '/^    / { print; next } /^$/ { next } { print "" }' | cat -s)
[ -n "$blocks" ] || { echo "FAIL: no example in the README's first look" >&2; exit 1; }

# Each command as typed, then its output; the built program stands for build/apps/cli/quillory and
# for quillory on the path, a folder of the test's own for /tmp/spc.
transcript=$work/transcript.sh
{
  echo 'set -u; export PATH="'"$(dirname "$quillory")"':$PATH" XDG_STATE_HOME="'"$work"'/state" QUOTING_STYLE=shell-escape'
  echo 'cd "'"$repository"'"'
  printf '%s\n' "$blocks" | sed 's/^    //' | awk -v work="$work" '
    function run(command,    shown, typed) {
      shown = command
      gsub(/\047/, "\047\\\047\047", shown)
      print "printf \"%s\\n\" \047$ " shown "\047"
      typed = command
      gsub(/build\/apps\/cli\/quillory/, "quillory", typed)
      gsub(/\/tmp\/spc/, work "/spc", typed)
      print typed " 2>&1"
    }
    /^\$ / { command = substr($0, 3); while (command ~ /\\$/ && (getline line) > 0) command = command "\n" line
             run(command); next }
    /^$/ { print "echo"; next }'
} >"$transcript"

# What differs from run to run: a batch's time, and the test's own folder for /tmp/spc.
stamp='s/[0-9]\{4\}-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:[0-9][0-9]\.[0-9]*Z/TIME/g'
expected=$(printf '%s\n' "$blocks" | sed -e 's/^    //' -e "$stamp")
actual=$(bash "$transcript" | sed -e "s|$work/spc|/tmp/spc|g" -e "$stamp")
if [ "$actual" != "$expected" ]; then
  echo "FAIL: the README's first look differs from what the program prints:" >&2
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$actual") >&2
  exit 1
fi
