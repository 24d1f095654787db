#!/bin/zsh -f
# zsh_candidates.zsh FPATH-DIR OUT-DIR LINE...: the candidates that zsh's completion offers at
# the end of each LINE, one a line, into OUT-DIR/1, OUT-DIR/2, ... Completion only runs in an
# interactive zsh: one on a pseudo-terminal completes every line in turn, the line emptied
# between them. Its compadd is wrapped to write what it adds to a file, away from the
# terminal's echo.
zmodload zsh/zpty || exit 1
completions=$1 out=$2
shift 2
hits=$(mktemp) || exit 1
zpty z zsh -f -i
zpty -w z "PROMPT=''; fpath=(${(q)completions} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z "compadd() { local -a h; builtin compadd -O h \"\$@\"; print -rl -- \$h >>${(q)hits}; builtin compadd \"\$@\" }"
# Each completion empties comppostfuncs before it calls them: the marker sets itself again.
zpty -w z "_q_done() { print -r -- '<END>' >>${(q)hits}; comppostfuncs=(_q_done) }; comppostfuncs=(_q_done)"
# No list long enough to ask whether to show it: the question would take the next line's keys.
zpty -w z 'bindkey -e; bindkey "^I" complete-word; zstyle ":completion:*" menu no; LISTMAX=100000'
integer n=0 failed=0
for line in "$@"; do
  (( ++n ))
  : >$hits
  zpty -n -w z "$line"$'\t'
  integer deadline=$(( SECONDS + 30 ))
  until grep -qx '<END>' $hits 2>/dev/null || (( SECONDS >= deadline )); do
    zpty -r -t z junk 2>/dev/null || sleep 0.01  # keep the terminal drained
  done
  if ! grep -qx '<END>' $hits; then
    print -u2 "zsh_candidates: no completion of '$line' within 30 s"
    failed=1
    break
  fi
  grep -vx -e '<END>' -e '' $hits | sort -u >$out/$n
  zpty -n -w z $'\C-u'  # kill-whole-line
done
zpty -d z
# No trap for this: the pseudo-terminal's shell is a fork of this one and would run it.
rm -f $hits
exit $failed
