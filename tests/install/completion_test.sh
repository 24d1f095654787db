#!/bin/bash
# A shell's completion of quillory offers every command and option that --help lists, the
# code pages, the conflict choices and files; every code page it offers is one the program
# accepts.
#   completion_test.sh bash|zsh|fish QUILLORY COMPLETION-FILE
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/help_words.sh"
shell=$1 program=$2 script=$3

# candidates LINE: what the shell offers at the end of LINE, one a line; zsh's as completed
# ahead, where they were.
declare -A ahead
candidates() {
  if [ -n "${ahead[$1]+set}" ]; then
    [ -z "${ahead[$1]}" ] || printf '%s\n' "${ahead[$1]}"
    return
  fi
  case $shell in
    bash)
      bash --norc --noprofile -c '
        source "$1"
        # The words as bash splits the line: at blanks that no backslash escapes, kept raw.
        COMP_WORDS=() word=""
        for ((i = 0; i < ${#2}; i++)); do
          c=${2:i:1}
          if [[ $c == "\\" ]]; then word+=$c${2:i+1:1}; ((i++))
          elif [[ $c == " " ]]; then [ -n "$word" ] && COMP_WORDS+=("$word"); word=""
          else word+=$c; fi
        done
        COMP_WORDS+=("$word")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$2 COMP_POINT=${#2}
        _quillory quillory "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}"' _ "$script" "$1" ;;
    fish) fish --no-config -c 'source $argv[1]; complete -C $argv[2] | cut -f1' "$script" "$1" ;;
    zsh)
      local out
      out=$(mktemp -d)
      zsh -f "$here/zsh_candidates.zsh" "$(dirname "$script")" "$out" "$1" && cat "$out/1"
      rm -rf "$out" ;;
  esac
}

# complete_ahead LINE...: zsh's completion needs an interactive shell on a pseudo-terminal,
# a third of a second to start: one completes every line of the test, in turn.
complete_ahead() {
  [ "$shell" = zsh ] || return 0
  local out line i=0
  out=$(mktemp -d)
  zsh -f "$here/zsh_candidates.zsh" "$(dirname "$script")" "$out" "$@"
  for line in "$@"; do
    i=$((i + 1))
    [ -f "$out/$i" ] && ahead[$line]=$(<"$out/$i")
  done
  rm -rf "$out"
}

# offers LINE WORD: whether WORD is among the candidates at the end of LINE (or, for a file,
# a candidate ends with it, a folder's perhaps with its '/': shells differ in how much of
# the path they show). Taken literally: names hold blanks and brackets.
offers() {
  local hits candidate
  hits=$(candidates "$1")
  while IFS= read -r candidate; do
    candidate=${candidate%/}
    [[ $candidate == "$2" || $candidate == */"$2" ]] && return 0
  done <<<"$hits"
  return 1
}

collect_help_words "$program"
paths=("" $(printf '%s\n' "${words[@]}" | cut -f1 | sort -u))
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/song.spc" "$work/list.txt"
# Music folders nearly always have blanks in their names: each is one candidate, whole.
mkdir -p "$work/New Folder (2)" "$work/New Folder (10)"
touch "$work/New Folder (2)/01 - Title Screen.spc" "$work/it's (live).spc"
# A journal in the journal folder, offered by its name.
export XDG_STATE_HOME=$work/state
mkdir -p "$XDG_STATE_HOME/quillory/journal"
touch "$XDG_STATE_HOME/quillory/journal/batch-one.journal"
cases=(
  # line | a word it offers
  "quillory preview --encoding |SHIFT_JIS"
  "quillory rename --encoding |WINDOWS-1252"
  "quillory rename --on-conflict |suffix"
  "quillory preview --on-conflict |skip"
  "quillory preview --encoding |auto"
  "quillory tags --encoding |auto"
  "quillory rename --case |title"
  "quillory preview --trim --case |lower"
  "quillory tags $work/so|song.spc"
  "quillory rename --dry-run $work/so|song.spc"
  "quillory preview --files-from $work/li|list.txt"
  "quillory undo batch-|batch-one.journal"
  "quillory undo $work/so|song.spc"
  "quillory preview $work/New|New Folder (2)"
  "quillory rename --all-files $work/New|New Folder (10)"
  "quillory tags -r $work/New|New Folder (10)"
  "quillory tags $work/New\ Folder\ \(2\)/01|01 - Title Screen.spc"
  "quillory preview $work/it\'s|it's (live).spc"
)
# Every line the test completes, each once.
lines=("quillory " "quillory preview --encoding ")
for entry in "${words[@]}"; do
  path=${entry%%$'\t'*} word=${entry#*$'\t'}
  [[ $word == -* ]] && lines+=("quillory ${path:+$path }-") || lines+=("quillory ${path:+$path }")
done
for path in "${paths[@]}"; do lines+=("quillory ${path:+$path }-"); done
for c in "${cases[@]}"; do lines+=("${c%%|*}"); done
mapfile -t lines < <(printf '%s\n' "${lines[@]}" | sort -u)
complete_ahead "${lines[@]}"

for entry in "${words[@]}"; do
  path=${entry%%$'\t'*} word=${entry#*$'\t'}
  line="quillory ${path:+$path }"
  [[ $word == -* ]] && prefix=- || prefix=""
  offers "$line$prefix" "$word" || fail "'$line$prefix' does not offer $word"
done

# Nor does it offer a command or an option that the program does not know.
declare -A known
for entry in "${words[@]}"; do known[$entry]=1; done
unknown() {  # LINE PATH PATTERN: fails for each candidate matching PATTERN that --help lacks
  local offered
  while IFS= read -r offered; do
    [ -n "${known[$2$'\t'$offered]:-}" ] || fail "'$1' offers $offered, which --help does not list"
  done < <(candidates "$1" | grep -E -- "$3")
}
unknown "quillory " "" '^[a-z]'
for path in "${paths[@]}"; do
  unknown "quillory ${path:+$path }-" "$path" '^-'
done

for c in "${cases[@]}"; do
  offers "${c%%|*}" "${c#*|}" || fail "'${c%%|*}' does not offer ${c#*|}"
done

mapfile -t encodings < <(candidates "quillory preview --encoding ")
[ ${#encodings[@]} -gt 0 ] || fail "no code page offered"
for name in "${encodings[@]}"; do
  "$program" preview --encoding "$name" "$work/song.spc" >/dev/null 2>&1
  [ $? -ne 2 ] || fail "the offered code page $name is refused"
done
exit $((failures > 0))
