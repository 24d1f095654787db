# Sourced by the tests that drive Quillory.exe over X: Wine's X11 prefix under an Xvfb of
# the test's own, and a drop on the dialog's list as a Linux file manager makes it (XDND).
# The sourcing script sets `run` (wine-run.sh), `build`, `work` (an empty folder) and `here`, and
# defines fail(); x11_display alone needs no `here`. x11_start ends with status 77 (skipped) where
# no C compiler with Xlib builds the drag's source.
export QUILLORY_WINEPREFIX="$build/wineprefix-x11" QUILLORY_WINE_GRAPHICS=x11

xvfb=""
x11_cleanup() {
  "$run" reg delete 'HKCU\Software\Orrindel' /f >/dev/null 2>&1  # a format a test typed stays with it
  "$run" --stop
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
}

x11_start() {
  cc -o "$work/xdnd_source" "$here/xdnd_source.c" -lX11 2>"$work/cc.log" || {
    echo "SKIPPED: no C compiler with Xlib for the drag's source: $(head -1 "$work/cc.log")"
    exit 77
  }
  x11_display
  rm -rf "$QUILLORY_WINEPREFIX"/drive_c/users/*/AppData/Local/Quillory  # journals of runs before
}

# Xvfb on a free display (-displayfd tells its number) and the X11 prefix, ended on exit.
x11_display() {
  trap x11_cleanup EXIT
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" </dev/null >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -1 "$work/display")"
  "$run" --setup || fail "the X11 prefix could not be prepared"
}

# Drops FILES... on the list of the dialog that is opening.
x11_drop() {
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Quillory 3\.2$' | head -1)
  [ -n "$window" ] || fail "no window named 'Quillory 3.2' appeared"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$window")"  # X Y WIDTH HEIGHT: the list is on top
  "$work/xdnd_source" "$window" $((X + WIDTH / 2)) $((Y + HEIGHT / 5)) "$@" || fail "the files could not be dropped"
}
