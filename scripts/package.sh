#!/usr/bin/env bash
# Makes the packages with CPack, into build-pkg/: from a native Release build the Debian
# packages quillory_VERSION_ARCH.deb (the command line) and quillory-gui_VERSION_ARCH.deb (the
# Qt window), and from the mingw-w64 cross build Quillory-VERSION-win64.zip.
# Usage: scripts/package.sh [deb] [zip]   (default: both)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build-pkg
jobs=$(nproc)
kinds=("${@:-deb zip}")
read -r -a kinds <<<"${kinds[*]}"

needs=(build qt package)
for k in "${kinds[@]}"; do [ "$k" = zip ] && needs+=(windows); done
"$root/scripts/install-deps.sh" "${needs[@]}"

# The same source makes the same packages: dates come from the last commit.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$root" rev-parse HEAD >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
  export SOURCE_DATE_EPOCH
fi

package() {  # build folder, then cmake arguments
  local build=$1; shift
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLORY_TESTS=OFF "$@" >/dev/null
  cmake --build "$build" -j "$jobs"
  (cd "$build" && cpack -B "$out")
}

mkdir -p "$out"
rm -rf "$out/_CPack_Packages"
for kind in "${kinds[@]}"; do
  case "$kind" in
    deb) # Debian's hardening flags, as a package built by dpkg-buildpackage has them.
         (export DEB_BUILD_MAINT_OPTIONS=hardening=+all
          CXXFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
          CFLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CFLAGS)" \
          LDFLAGS=$(dpkg-buildflags --get LDFLAGS) \
          package "$out/deb" -DCMAKE_INSTALL_PREFIX=/usr) ;;
    zip) package "$out/win64" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" ;;
    *) echo "package.sh: unknown kind '$kind'" >&2; exit 2 ;;
  esac
done
rm -rf "$out/_CPack_Packages"
# What this run made, whichever kinds it made: a kind not asked for is no failure.
shopt -s nullglob
made=()
for kind in "${kinds[@]}"; do
  case "$kind" in
    deb) made+=("$out"/*.deb) ;;
    zip) made+=("$out"/*.zip) ;;
  esac
done
ls -l "${made[@]}"
