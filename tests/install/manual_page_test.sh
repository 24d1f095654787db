#!/bin/bash
# Every command and option that --help lists appears in the built manual page, and the page's
# OPTIONS name none that --help lacks.
#   manual_page_test.sh QUILLORY PAGE
set -u
source "$(dirname "$0")/help_words.sh"
program=$1 page=$2

# The page's text without the roff font changes and zero-width escapes.
text=$(sed -e 's/\\f[BIRP]//g' -e 's/\\&//g' -e 's/\\-/-/g' "$page") || exit 1
collect_help_words "$program"
for entry in "${words[@]}"; do
  path=${entry%%$'\t'*} word=${entry#*$'\t'}
  if [[ $word == -* ]]; then
    # A whole word: --json must not be found inside --json-lines.
    grep -Eq -- "(^|[^[:alnum:]-])${word}([^[:alnum:]-]|\$)" <<<"$text" ||
      fail "option $word${path:+ of '$path'} is not in the manual page"
  else
    grep -Eq -- "quillory ${path:+$path }$word([^[:alnum:]-]|\$)" <<<"$text" ||
      fail "command 'quillory ${path:+$path }$word' is not in the manual page"
  fi
done
# The heads of the OPTIONS section's items: "-0, --null", "--format TEXT, --format=TEXT".
declare -A known
for entry in "${words[@]}"; do known[${entry#*$'\t'}]=1; done
while IFS= read -r head; do
  for option in $(grep -Eo -- '(^|[ ,])-[-[:alnum:]]+' <<<"$head" | tr -d ' ,'); do
    [ -n "${known[$option]:-}" ] || fail "the manual page has $option, which --help does not list"
  done
done < <(sed -n '/^\.SH OPTIONS/,/^\.SH /p' <<<"$text" | grep '^-')
exit $((failures > 0))
