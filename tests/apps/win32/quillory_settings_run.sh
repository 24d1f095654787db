#!/bin/bash
# Runs Quillory.exe once over a prepared registry and checks what it opened with and what
# it left in HKCU\Software\Orrindel\Quillory.
#   quillory_settings_run.sh WINE-RUN QUILLORY-EXE DIALOG-REMOTE-EXE WORK-DIR CASE
set -u
run=$1 exe=$2 remote=$3 work=$4 case=$5
key='HKCU\Software\Orrindel\Quillory'
default='%8[%8|%E[%E]]%9[%9 - |%F[%F - ]]%2'
f63=$(printf 'a%.0s' {1..61})'%2'
f64="b$f63"

typed=()  # what the user puts into the box before closing; nothing: no change
case "$case" in
  no_key)          seed='' shown=$default stored=$default ;;
  version_799)     seed=$'"Version"=dword:0000031f\n"Format"="%2 old"' shown=$default stored=$default ;;
  version_2_bytes) seed=$'"Version"=hex:20,03\n"Format"="%2 old"' shown=$default stored=$default ;;
  format_63)       seed=$'"Version"=dword:00000320\n"Format"="'$f63'"' shown=$f63 stored=$f63 ;;
  format_64)       seed=$'"Version"=dword:00000320\n"Format"="'$f64'"' shown=$default stored=$default ;;
  empty_format)    seed=$'"Version"=dword:00000320\n"Format"=""' shown=$default stored=$default ;;
  typed_format)    seed=$'"Version"=dword:00000320\n"Format"="%2 old"' shown='%2 old' stored='%9 - %2'
                   typed=('%9 - %2') ;;
  emptied_box)     seed=$'"Version"=dword:00000320\n"Format"="%2 old"' shown='%2 old' stored=''
                   typed=('') ;;
  *) echo "unknown case $case" >&2; exit 2 ;;
esac

fail() { echo "FAIL ($case): $*" >&2; exit 1; }

mkdir -p "$work"
"$run" reg delete 'HKCU\Software\Orrindel' /f >/dev/null 2>&1
if [ -n "$seed" ]; then
  printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Orrindel\\Quillory]\n%s\n' "$seed" >"$work/seed.reg"
  "$run" regedit /S "Z:${work//\//\\}\\seed.reg" || fail "regedit could not seed the key"
fi

"$run" "$exe" &
program=$!
opened_with=$("$run" "$remote" "${typed[@]}")
remote_status=$?
wait $program
program_status=$?
[ $remote_status -eq 0 ] || fail "the dialog was not driven (status $remote_status)"
[ $program_status -eq 0 ] || fail "Quillory.exe ended with $program_status, not 0"
[ "$opened_with" = "$shown" ] || fail "opened with '$opened_with', expected '$shown'"

value() {  # NAME TYPE: the value's data as reg query shows it
  # A reg process started while the machine is loaded has been seen to print nothing once:
  # ask again before judging. A value that was never written stays missing on every try.
  local data try
  for try in 1 2 3; do
    data=$("$run" reg query "$key" /v "$1" | sed -n "s/^    $1    $2    //p")
    [ -n "$data" ] && break
    sleep 1
  done
  printf '%s' "$data"
}
version=$(value Version REG_DWORD)
format=$(value Format REG_SZ)
[ "$version" = 0x320 ] || fail "Version is '$version', expected 0x320 (800)"
"$run" reg query "$key" /v Format | grep -q "^    Format    REG_SZ" || fail "no Format of type REG_SZ"
[ "$format" = "$stored" ] || fail "Format is '$format', expected '$stored'"
echo "ok ($case): opened with '$opened_with', stored '$format'"
