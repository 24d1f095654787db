# bash completion for quillory
# Works with or without the bash-completion package: only compgen and compopt are used.

_quillory_encodings="AUTO WINDOWS-1252 WINDOWS-1250 WINDOWS-1251 WINDOWS-1253 WINDOWS-1254
WINDOWS-1255 WINDOWS-1256 WINDOWS-1257 WINDOWS-1258 WINDOWS-874 SHIFT_JIS CP932 GBK CP936
CP949 BIG5 CP950"

# The word as the command will get it: a quote in front, or backslashes, taken off.
_quillory_dequote() {
  local word=$1 plain="" i
  case $word in
    \'*) plain=${word#\'} plain=${plain%\'} ;;
    \"*) plain=${word#\"} plain=${plain%\"} ;;
    *) for ((i = 0; i < ${#word}; i++)); do
         [[ ${word:i:1} == \\ ]] && ((i++))
         plain+=${word:i:1}
       done ;;
  esac
  printf '%s' "$plain"
}

# Adds the files and folders whose names begin with WORD, each one candidate however many
# blanks it holds (a music folder nearly always has some); bash quotes them as it inserts.
_quillory_files() {
  compopt -o filenames 2>/dev/null
  mapfile -t -O ${#COMPREPLY[@]} COMPREPLY < <(compgen -f -- "$(_quillory_dequote "$1")")
}

_quillory_folders() {
  compopt -o filenames 2>/dev/null
  mapfile -t -O ${#COMPREPLY[@]} COMPREPLY < <(compgen -d -- "$(_quillory_dequote "$1")")
}

_quillory() {
  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
  # bash splits "--format=TEXT" at the '='.
  if [[ $cur == "=" ]]; then
    cur="" prev=${COMP_WORDS[COMP_CWORD-1]}
  elif [[ $prev == "=" && $COMP_CWORD -ge 2 ]]; then
    prev=${COMP_WORDS[COMP_CWORD-2]}
  fi

  # The command is the first word that is neither an option nor an option's value.
  local command="" i word
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    case $word in
      --format | --encoding | --files-from | --jobs | --on-conflict | --duplicates | --pad | --case | --replace | --into | --from) ((i++)) ;;
      -*) ;;
      *) command=$word; break ;;
    esac
  done

  case $prev in
    --encoding) COMPREPLY=($(compgen -W "$_quillory_encodings" -- "${cur^^}"))
                COMPREPLY=("${COMPREPLY[@]/#AUTO/auto}"); return ;;
    --case) COMPREPLY=($(compgen -W "lower upper title" -- "$cur")); return ;;
    --on-conflict) COMPREPLY=($(compgen -W "skip suffix" -- "$cur")); return ;;
    --duplicates) COMPREPLY=($(compgen -W "leave rename" -- "$cur")); return ;;
    --files-from | --from) COMPREPLY=(); _quillory_files "$cur"; return ;;
    --into) COMPREPLY=(); _quillory_folders "$cur"; return ;;
    --format | --jobs | --pad | --replace | --prune) COMPREPLY=(); return ;;
  esac

  local read="--files-from --jobs -r --recursive --all-files -0 --null --json -h --help"
  local rename_format="--format --encoding --on-conflict --duplicates --trim --pad --case --replace --folders --into --companions --playlist"
  local options files=1
  case $command in
    "") options="-h --help --version"
        if [[ $cur != -* ]]; then
          COMPREPLY=($(compgen -W "tags preview rename edit undo history help" -- "$cur"))
          return
        fi ;;
    tags) options="$read --encoding --bytes" ;;
    preview) options="$read $rename_format" ;;
    rename) options="$read $rename_format --dry-run --no-journal" ;;
    edit) options="$read $rename_format --from" ;;
    undo) options="--json -h --help" ;;
    history) options="--json --prune -h --help" files=0 ;;
    help) options="-h --help" files=0
          [[ $cur != -* ]] && COMPREPLY=($(compgen -W "format" -- "$cur")) && return ;;
    *) return ;;
  esac

  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$options" -- "$cur"))
  elif ((files)); then
    COMPREPLY=()
    _quillory_files "$cur"
    # undo also takes a journal by its name in the journal folder.
    local journal=${XDG_STATE_HOME:-$HOME/.local/state}/quillory/journal
    if [[ $command == undo && -d $journal ]]; then
      mapfile -t -O ${#COMPREPLY[@]} COMPREPLY < <(cd "$journal" && compgen -f -- "$(_quillory_dequote "$cur")")
    fi
  fi
}
complete -F _quillory quillory
