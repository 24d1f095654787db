#!/usr/bin/env bash
# Makes the packages (scripts/package.sh) and tries them as a user would: lintian finds no
# error in the two .debs, whose names, versions, dependencies, descriptions and copyright
# files are checked; they install on this machine, quillory runs from PATH, man finds
# its page, bash, zsh and fish complete it, the window opens, and both are removed again;
# the zip holds the two programs, the README and the LICENSE, and both programs run under
# Wine from the unpacked folder.
# Usage: scripts/test-package.sh   (as root, or with sudo: it installs and removes `quillory`)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-pkg
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The remote that closes the dialog is built against the test build's GoogleTest set-up.
"$root/scripts/install-deps.sh" test windows package || exit 1
"$root/scripts/package.sh" || exit 1
version=$(sed -n 's/^project(Quillory VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
deb=$out/quillory_${version}_$(dpkg --print-architecture).deb
gui_deb=$out/quillory-gui_${version}_$(dpkg --print-architecture).deb
zip=$out/Quillory-$version-win64.zip
for file in "$deb" "$gui_deb" "$zip"; do
  [ -f "$file" ] || { echo "FAIL: no $file" >&2; exit 1; }
done
# One kind alone, as the guide offers it, ends as well as both (the builds are made already).
for kind in deb zip; do
  "$root/scripts/package.sh" "$kind" >/dev/null || fail "scripts/package.sh $kind exits $?"
done

echo "=== lintian"
lintian_out=$(lintian "$deb" "$gui_deb" 2>&1) || fail "lintian failed"
grep -v '^running with root privileges' <<<"$lintian_out"
grep -q '^E: ' <<<"$lintian_out" && fail "lintian reports errors"

echo "=== the .deb"
[ "$(dpkg-deb -f "$deb" Package)" = quillory ] || fail "the package is not named quillory"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'libc6 (>=' || fail "no dependencies computed"
dpkg-deb -f "$deb" Depends | grep -q 'qt6' && fail "the command line's package depends on Qt"
dpkg-deb -f "$gui_deb" Depends | grep -q 'libqt6widgets6' || fail "quillory-gui does not depend on Qt"
# A summary and a long description of their own, not CPack's stand-in, and the license's
# terms in the copyright file.
for package in "$deb" "$gui_deb"; do
  name=$(dpkg-deb -f "$package" Package)
  description=$(dpkg-deb -f "$package" Description)
  [ "$(wc -l <<<"$description")" -ge 4 ] || fail "$name has no long description"
  grep -qi 'cmake' <<<"$description" && fail "$name has CPack's stand-in description"
  unpacked=$(mktemp -d)
  dpkg-deb -x "$package" "$unpacked"
  copyright=$(cat "$unpacked/usr/share/doc/$name/copyright")
  rm -rf "$unpacked"
  grep -qx 'License: Expat' <<<"$copyright" &&
    grep -Fxq "Copyright: $(sed -n 's/^Copyright (c) //p' "$root/LICENSE")" <<<"$copyright" &&
    grep -Fq "$(sed -n '/^Permission/p' "$root/LICENSE")" <<<"$copyright" ||
    fail "$name's copyright file does not hold the LICENSE's holder and terms"
done
dpkg-deb -c "$deb" | grep ' \./usr/share/doc/quillory/LICENSE$' >/dev/null || fail "quillory does not carry the LICENSE"
# One installation test at a time on a machine: another checkout's would remove ours.
exec 8>"${TMPDIR:-/tmp}/quillory-deb-test.lock"
flock 8
if dpkg-query -W -f='${Status}' quillory quillory-gui 2>/dev/null | grep -q 'ok installed'; then
  # Someone's own installation is not ours to replace and then remove.
  fail "quillory is already installed here: not testing the installation of the .debs"
else
  # apt waits for a lock another installation holds, and resolves the dependencies.
  apt=($sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y)
  trap '"${apt[@]}" purge quillory quillory-gui >/dev/null 2>&1' EXIT
  if "${apt[@]}" install --no-install-recommends "$deb" "$gui_deb" >/dev/null; then
    [ "$(command -v quillory)" = /usr/bin/quillory ] || fail "quillory is not on PATH"
    [ "$(quillory --version)" = "quillory $version" ] || fail "quillory --version: $(quillory --version)"
    [ "$(man -w quillory)" = /usr/share/man/man1/quillory.1.gz ] || fail "man -w quillory: $(man -w quillory)"
    bash --norc -c 'source /usr/share/bash-completion/completions/quillory && complete -p quillory' |
      grep -q 'complete -F _quillory quillory' || fail "bash: sourcing the completion registers none"
    # zsh and fish find the completions by themselves, in their packages' folders.
    candidates=$(mktemp -d)
    zsh -f "$root/tests/install/zsh_candidates.zsh" /nonexistent "$candidates" 'quillory ren' &&
      grep -qx rename "$candidates/1" || fail "zsh does not complete quillory"
    rm -rf "$candidates"
    fish -c 'complete -C "quillory ren"' | grep -q '^rename' || fail "fish does not complete quillory"
    [ "$(man -w quillory-gui)" = /usr/share/man/man1/quillory-gui.1.gz ] || fail "man -w quillory-gui"
    [ -f /usr/share/applications/quillory-gui.desktop ] || fail "no quillory-gui.desktop"
    # The window opens and stays open until it is closed: still running after a few seconds.
    settings=$(mktemp -d)
    HOME=$settings XDG_CONFIG_HOME=$settings QT_QPA_PLATFORM=offscreen timeout 5 quillory-gui 2>/dev/null
    status=$?
    rm -rf "$settings"
    [ $status -eq 124 ] || fail "quillory-gui ended with $status instead of staying open"
    "${apt[@]}" purge quillory quillory-gui >/dev/null || fail "removing the packages failed"
    [ ! -e /usr/bin/quillory ] && [ ! -e /usr/bin/quillory-gui ] || fail "programs are left after removal"
  else
    fail "the .deb does not install"
  fi
  trap - EXIT
fi
exec 8>&-

echo "=== the zip"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cmake -E tar xf "$zip") || fail "the zip does not unpack"
folder=$work/Quillory-$version-win64
listing=$(cd "$work" && find . -type f | sort)
expected=$(printf "./Quillory-$version-win64/%s\n" LICENSE.txt Quillory.exe README.txt quillory-cli.exe | sort)
[ "$listing" = "$expected" ] || fail "the zip holds: $listing"
head -c 300 "$folder/README.txt" | grep -q $'\r$' || fail "README.txt has no CR LF line ends"
# A Windows user's page, not the build guide.
grep -q 'quillory-cli undo' "$folder/README.txt" && grep -q 'HKEY_CURRENT_USER' "$folder/README.txt" &&
  ! grep -qi 'cmake\|apt-get' "$folder/README.txt" || fail "README.txt is not the Windows user's page"
# Both programs carry an icon (14), the version (16) and a manifest (24); the command line's
# makes UTF-8 its code page, the window's declares its systems, DPI and long names.
for exe in Quillory.exe quillory-cli.exe; do
  types=$(x86_64-w64-mingw32-objdump -p "$folder/$exe" | grep -E '^[0-9a-f]{3}   Entry: ID: ' | sed 's/.*ID: //; s/,.*//')
  for type in 0x00000e 0x000010 0x000018; do
    grep -qx "$type" <<<"$types" || fail "$exe has no resource of type $type"
  done
  strings -el "$folder/$exe" | grep -qx "$version" || fail "$exe's version resource does not say $version"
done
strings "$folder/quillory-cli.exe" | grep -q '<activeCodePage[^>]*>UTF-8<' ||
  fail "quillory-cli.exe's manifest does not make UTF-8 its code page"
manifest=$(strings "$folder/Quillory.exe")
for entry in supportedOS dpiAware longPathAware; do
  grep -q "<$entry" <<<"$manifest" || fail "Quillory.exe's manifest declares no $entry"
done

# A Wine prefix of this test's own, and the remote that closes the dialog as a user would.
remote_build=$out/win64-remote
cmake -S "$root" -B "$remote_build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null &&
  cmake --build "$remote_build" --target dialog_remote >/dev/null || fail "dialog_remote does not build"
run=$remote_build/wine-run.sh
(
  failures=0
  cd "$folder" || exit 1
  [ "$("$run" ./quillory-cli.exe --version)" = "quillory $version" ] || fail "quillory-cli.exe --version"
  sample=$(find "$root/../shared/samples" -name '*.spc' -print -quit 2>/dev/null)
  if [ -n "$sample" ]; then
    "$run" ./quillory-cli.exe tags --json "Z:${sample//\//\\}" | grep -q '"source":' ||
      fail "quillory-cli.exe does not read a sample"
  fi
  "$run" ./Quillory.exe &
  dialog=$!
  opened_with=$("$run" "$remote_build/tests/apps/win32/dialog_remote.exe") || fail "no dialog of Quillory.exe appeared"
  wait $dialog || fail "Quillory.exe ended with $?"
  [ -n "$opened_with" ] || fail "the dialog opened with no format"
  exit $failures
) || failures=$((failures + $?))
"$run" --stop

if [ $failures -gt 0 ]; then
  echo "test-package: $failures failure(s)"
  exit 1
fi
echo "test-package: the packages work"
