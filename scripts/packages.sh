# Sourced by the scripts: installs the Debian packages named, when missing.
# A name with an architecture (wine32:i386) first adds that architecture.
ensure_packages() {
  local missing=() sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  for package in "$@"; do
    [[ " ${missing[*]} " == *" $package "* ]] && continue  # named by two lists
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed' || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  for package in "${missing[@]}"; do
    local arch=${package#*:}
    if [ "$arch" != "$package" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
      "${sudo[@]}" dpkg --add-architecture "$arch"
    fi
  done
  step "installing: ${missing[*]}" apt_install "${missing[@]}"
}

apt_install() {
  "${sudo[@]}" apt-get update -qq && DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "$@"
}

# What scripts/run builds: the host launcher and the stand-in, no tests.
RUN_PACKAGES=(cmake ninja-build g++)
# The host preset, which builds the tests and the benchmarks too: GoogleTest,
# Xlib's headers for the test that hears the Windows program's bell, python3
# for the tests written in it, and Google Benchmark.
HOST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libx11-dev python3 libbenchmark-dev)
# What the release needs: the 32-bit cross compiler, git for the zip's time
# and Info-ZIP's zip.
RELEASE_PACKAGES=(cmake ninja-build g++-mingw-w64-i686-win32 binutils-mingw-w64-i686 git zip)
# clang for the sanitizers and libFuzzer; the static checkers; ccache, which
# keeps what scripts/test compiled for the next clone; strace, which sees
# that listing the project's files reads nothing under build/.
CHECK_PACKAGES=(clang libclang-rt-dev clang-tidy cppcheck ccache strace)
# Cross compilers for the Windows program; Wine, 64-bit and 32-bit (the
# shipped program runs in a 32-bit prefix), a virtual display and X tools to
# test it, zstd for the prefixes it keeps; zip and unzip for the release, git
# for its reproducibility checks.
WINDOWS_PACKAGES=(g++-mingw-w64-i686-win32 g++-mingw-w64-x86-64-win32 binutils-mingw-w64-i686
                  binutils-mingw-w64-x86-64 wine wine64 wine32:i386 xvfb xdotool imagemagick zstd
                  python3 zip unzip git locales)
# The fresh-machine test: a minimal Debian root, and git to list the sources
# that it copies in.
FRESH_PACKAGES=(debootstrap git)
# What the static checks need in a root of the other supported release
# (tests/fresh/other_release_checks): the checkers, git and python3 for
# scripts/static-checks, and the compilers and headers that the build
# folders' compile databases name.
OTHER_RELEASE_CHECK_PACKAGES=(clang-tidy cppcheck git python3 g++ libgtest-dev libbenchmark-dev libx11-dev
                              g++-mingw-w64-i686-win32)
# Locales whose code pages the Windows tests run the program under: Wine
# takes the ANSI code page from the locale (ja_JP: 932, a double-byte page;
# hi_IN: none of its own, so UTF-8).
TEST_LOCALES=(ja_JP.UTF-8 hi_IN.UTF-8)

ensure_locales() {
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  for name in "$@"; do
    locale -a | grep -qix "${name/UTF-8/utf8}" && continue
    "${sudo[@]}" localedef -i "${name%%.*}" -f UTF-8 "$name"
  done
}

# The URIs of the Debian archive that this machine's own apt sources name for
# a suite, from deb822 .sources files or one-line .list files; nothing when
# none does. So a mirror or proxy that the machine uses is used here too.
apt_source_uris() {
  local suite=$1
  {
    awk -v suite="$suite" '
      function flush() {
        if (index(" " types " ", " deb ") && index(" " suites " ", " " suite " ") && tolower(enabled) != "no" && uris != "")
          print uris
        types = suites = uris = enabled = ""
      }
      FNR == 1 || /^[ \t]*$/ { flush() }
      /^[A-Za-z-]+:/ { field = tolower($1); sub(/^[^:]*:[ \t]*/, "") }
      field == "types:" { types = $0 } field == "uris:" { uris = $0 }
      field == "suites:" { suites = $0 } field == "enabled:" { enabled = $0 }
      { field = "" }
      END { flush() }' /etc/apt/sources.list.d/*.sources
    awk -v suite="$suite" '$1 == "deb" { sub(/\[[^]]*\]/, ""); $0 = $0; if ($3 == suite) print $2 }' \
      /etc/apt/sources.list /etc/apt/sources.list.d/*.list
  } 2>/dev/null | head -n 1
  return 0  # a file that is not there is no fault
}

# The 32-bit Wine needs a kernel that runs i386 programs. Where the kernel
# does not (built or booted with ia32 emulation off), qemu's user-mode i386
# emulator runs them, registered with binfmt_misc; bookworm's own qemu (7.2)
# cannot place Wine's shared user data, so it comes from bookworm-backports,
# from the archive that the machine's apt sources already name.
ensure_32bit_programs() {
  local wine32=/usr/lib/wine/wine sudo=()
  "$wine32" --version >/dev/null 2>&1 && return 0
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "this kernel does not run 32-bit programs: setting up qemu-i386 for them" >&2
  local codename release=() uris
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  if [ "$codename" = bookworm ]; then
    if [ -z "$(apt_source_uris bookworm-backports)" ]; then
      uris=$(apt_source_uris bookworm)
      if [ -z "$uris" ]; then
        echo "no apt source of this machine names the Debian archive for bookworm, so bookworm-backports (qemu-user for 32-bit Wine) cannot be added" >&2
        return 1
      fi
      printf '%s\n' 'Types: deb' "URIs: $uris" 'Suites: bookworm-backports' \
        'Components: main' 'Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg' |
        "${sudo[@]}" tee /etc/apt/sources.list.d/bookworm-backports.sources >/dev/null
    fi
    release=(-t bookworm-backports)
  fi
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${release[@]}" qemu-user >/dev/null
  local binfmt=/proc/sys/fs/binfmt_misc
  [ -e $binfmt/register ] || "${sudo[@]}" mount -t binfmt_misc binfmt_misc $binfmt
  [ -e $binfmt/qemu-i386 ] ||
    echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:' |
    "${sudo[@]}" tee $binfmt/register >/dev/null
  "$wine32" --version >/dev/null 2>&1
}

# Says what it does, then runs a command with its output kept aside; where
# the command fails, shows that output.
step() {
  local what=$1 log status=0
  shift
  echo "$what" >&2
  log=$(mktemp)
  "$@" >"$log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || { cat "$log" >&2; echo "failed ($status): $what" >&2; }
  rm -f "$log"
  return "$status"
}

# Configures a preset. A folder that an older toolchain file configured
# without the cross compiler stops the configure, saying so; it is then
# configured afresh.
configure_preset() {
  cmake --preset "$1" >/dev/null && return 0
  echo "configuring build/$1 afresh (cmake --fresh --preset $1)" >&2
  cmake --fresh --preset "$1" >/dev/null
}
