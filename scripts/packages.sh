# Sourced by the scripts: installs the Debian packages named, when missing.
ensure_packages() {
  local missing=()
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}" >&2
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
}

HOST_PACKAGES=(cmake ninja-build g++ libgtest-dev)
# clang for the sanitizers and libFuzzer; the static checkers.
CHECK_PACKAGES=(clang libclang-rt-dev clang-tidy cppcheck)
# Cross compilers for the Windows program; Wine, a virtual display and X
# tools to test it.
WINDOWS_PACKAGES=(g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686
                  binutils-mingw-w64-x86-64 wine wine64 xvfb xdotool imagemagick python3)
