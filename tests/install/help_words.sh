# Sourced by the tests that hold the manual page and the completions to the program's own
# --help, so that an option added to the program fails them until it is documented.

# help_words QUILLORY [COMMAND...]: one line "COMMAND-PATH<TAB>WORD" for every option and
# subcommand that --help lists, walking the subcommands.
help_words() {
  local program=$1 help section line first word sub
  shift
  help=$("$program" "$@" --help) || { echo "'$program $* --help' failed" >&2; return 1; }
  while IFS= read -r line; do
    case $line in
      [A-Za-z]*:) section=${line%%:*}; continue ;;
      "  "[!\ ]*) ;;
      *) continue ;;
    esac
    first=${line#  }
    first=${first%%  *}  # the name column ends at two spaces
    case $section in
      Options | Flags)
        for word in ${first//,/ }; do
          [[ $word == -* ]] && printf '%s\t%s\n' "$*" "$word"
        done ;;
      Subcommands)
        sub=${first%% *}
        printf '%s\t%s\n' "$*" "$sub"
        help_words "$program" "$@" "$sub" || return 1 ;;
    esac
  done <<<"$help"
}

# fail MESSAGE: counts a failure, printing why.
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# collect_help_words QUILLORY: help_words into the array `words`, or exit if --help yields no
# command or option at all (its layout changed: nothing would be checked).
collect_help_words() {
  mapfile -t words < <(help_words "$1") || exit 1
  local w options=0 commands=0
  for w in "${words[@]}"; do
    if [[ ${w#*$'\t'} == -* ]]; then options=$((options + 1)); else commands=$((commands + 1)); fi
  done
  if ((options == 0 || commands == 0)); then
    echo "FAIL: no options or commands read from '$1 --help'; its layout changed?" >&2
    exit 1
  fi
}
