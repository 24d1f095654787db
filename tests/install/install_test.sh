#!/bin/bash
# `cmake --install` into a DESTDIR puts every file where its reader looks, and what it
# installed works from there.
#   install_test.sh CMAKE BUILD-DIR PREFIX [gui]   (gui: the Qt window is built too)
set -u
source "$(dirname "$0")/help_words.sh"
cmake=$1 build=$2 prefix=$3 gui=${4:-}
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
DESTDIR=$root "$cmake" --install "$build" >/dev/null || { echo "FAIL: install" >&2; exit 1; }

usr=$root$prefix
for file in bin/quillory share/man/man1/quillory.1.gz share/doc/quillory/README.md \
            share/doc/quillory/LICENSE share/bash-completion/completions/quillory \
            share/fish/vendor_completions.d/quillory.fish; do
  [ -f "$usr/$file" ] || fail "$file is not installed"
done
# The README's links into the guide lead to its installed pages.
readme=$(dirname "$0")/../../README.md
for page in $(grep -o '](doc/[a-z-]*\.\(md\|png\))' "$readme" | sed 's/^](//; s/)$//' | sort -u); do
  [ -f "$usr/share/doc/quillory/$page" ] || fail "the README's $page is not installed"
done
zsh_file=$(cd "$root" && ls .$prefix/share/zsh/*/_quillory 2>/dev/null)
[ -n "$zsh_file" ] || fail "no zsh completion is installed"
if [ "$prefix" = /usr ] || [ "$prefix" = /usr/local ]; then
  zsh -fc 'print -l $fpath' | grep -Fxq "$(dirname "${zsh_file#.}")" ||
    fail "zsh does not look in the folder of ${zsh_file#.}"
fi
[ -x "$usr/bin/quillory" ] || fail "bin/quillory is not executable"

version=$(PATH=$usr/bin:$PATH quillory --version) || fail "the installed quillory --version failed"
[[ $version == "quillory "[0-9]* ]] || fail "--version printed '$version'"
[ "$(man -M "$usr/share/man" -w quillory 2>/dev/null)" = "$usr/share/man/man1/quillory.1.gz" ] ||
  fail "man does not find the installed page"
zcat "$usr/share/man/man1/quillory.1.gz" | grep -q '^\.TH "quillory" "1"' || fail "the page is not roff"
bash --norc -c 'source "$1" && complete -p quillory' _ "$usr/share/bash-completion/completions/quillory" \
  >/dev/null || fail "sourcing the bash completion registers nothing"

# The window: its program, its page, and a desktop entry that starts the installed program
# under an icon that is installed.
if [ "$gui" = gui ]; then
  desktop=$usr/share/applications/quillory-gui.desktop
  for file in share/man/man1/quillory-gui.1.gz share/applications/quillory-gui.desktop; do
    [ -f "$usr/$file" ] || fail "$file is not installed"
  done
  [ -x "$usr/bin/quillory-gui" ] || fail "bin/quillory-gui is not installed"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop" 2>/dev/null)
  [ -n "$program" ] && [ -x "$usr/bin/$program" ] || fail "the desktop entry starts '$program', not installed"
  icon=$(sed -n 's/^Icon=//p' "$desktop" 2>/dev/null)
  for size in scalable/apps/$icon.svg 48x48/apps/$icon.png; do
    [ -n "$icon" ] && [ -f "$usr/share/icons/hicolor/$size" ] ||
      fail "the desktop entry's icon '$icon' is not installed as hicolor/$size"
  done
fi
exit $((failures > 0))
