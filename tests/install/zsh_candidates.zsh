#!/bin/zsh -f
# zsh_candidates.zsh FPATH-DIR LINE: the candidates that zsh's completion offers at the end of
# LINE, one a line. Completion only runs in an interactive zsh, here one on a pseudo-terminal;
# its compadd is wrapped to write what it adds to a file, away from the terminal's echo.
zmodload zsh/zpty || exit 1
hits=$(mktemp) || exit 1
zpty z zsh -f -i
zpty -w z "PROMPT=''; fpath=(${(q)1} \$fpath); autoload -Uz compinit; compinit -u -D"
zpty -w z "compadd() { local -a h; builtin compadd -O h \"\$@\"; print -rl -- \$h >>${(q)hits}; builtin compadd \"\$@\" }"
zpty -w z "comppostfuncs=(_q_done); _q_done() { print -r -- '<END>' >>${(q)hits} }"
zpty -w z 'bindkey "^I" complete-word; zstyle ":completion:*" menu no'
zpty -n -w z "$2"$'\t'
integer deadline=$(( SECONDS + 30 ))
until grep -qx '<END>' $hits 2>/dev/null || (( SECONDS >= deadline )); do
  zpty -r -t z junk 2>/dev/null || sleep 0.05  # keep the terminal drained
done
zpty -d z
# No trap for this: the pseudo-terminal's shell is a fork of this one and would run it.
if ! grep -qx '<END>' $hits; then
  print -u2 "zsh_candidates: no completion within 30 s"
  rm -f $hits
  exit 1
fi
grep -vx -e '<END>' -e '' $hits | sort -u
rm -f $hits
