# Sourced by the tests that run in minimal Debian roots (first_command,
# other_release_checks), after scripts/packages.sh. A root is kept in the
# machine's cache as NAME.tar, TOLVEX_ROOT_CACHE or else
# ~/.cache/tolvex/fresh-roots, where every clone finds it, with its SHA-256
# beside it; it is made again when it is missing, damaged (its checksum
# disagrees) or older than a week, and one run at a time checks and makes
# each, whichever clone it is of. Each run unpacks a copy under its own work
# folder, and enters it through enter_root. They need root (chroot, mount,
# unshare) and the Debian archive that this machine's apt sources name.
roots_cache=$(realpath -m "${TOLVEX_ROOT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tolvex/fresh-roots}")
roots_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# roots_need TOOL...: fails, saying which, where root or a tool is missing.
roots_need() {
  [ "$(id -u)" -eq 0 ] || fail "it needs root, to make a root and chroot into it"
  for tool in debootstrap git chroot unshare flock sha256sum "$@"; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/test installs debootstrap and git)"
  done
}

# The Debian archive that this machine's apt sources name for its own suite.
roots_archive() {
  local suite archive
  suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  archive=$(apt_source_uris "$suite")
  [ -n "$archive" ] || fail "no apt source of this machine names the Debian archive for its own suite ($suite)"
  echo "${archive%% *}"
}

# unpack_root NAME MAKER FOLDER: unpacks the root kept as NAME.tar into the
# empty FOLDER, first making it with `MAKER DIR` (into the empty DIR) where
# it is missing, damaged or older than a week, and says which.
unpack_root() {
  local name=$1 maker=$2 folder=$3 lock why= started made
  local kept=$roots_cache/$name.tar
  mkdir -p "$roots_cache"
  exec {lock}>"$roots_cache/$name.lock"
  flock "$lock"
  if [ ! -f "$kept" ] || [ ! -f "$kept.sha256" ]; then
    why="there was none"
  elif [ -n "$(find "$kept" -mmin +$((7 * 24 * 60)))" ]; then
    why="the one kept was older than a week"
  elif ! (cd "$roots_cache" && sha256sum --quiet --check "$name.tar.sha256" >/dev/null 2>&1); then
    why="the one kept was damaged"
  fi
  if [ -n "$why" ]; then
    started=$SECONDS
    rm -f "$kept" "$kept.sha256"
    made=$(mktemp -d "$folder.making.XXXXXX")
    "$maker" "$made" || { rm -rf --one-file-system "$made"; fail "the $name root could not be made"; }
    tar -C "$made" -cf "$kept.partial" .
    rm -rf --one-file-system "$made"
    (cd "$roots_cache" && sha256sum "$name.tar.partial" | sed 's/\.partial$//' >"$name.tar.sha256.partial")
    mv "$kept.partial" "$kept" && mv "$kept.sha256.partial" "$kept.sha256"
    echo "made the $name root in $((SECONDS - started)) s ($why), kept as $kept"
  else
    echo "the $name root kept as $kept is whole and from $(date -r "$kept" +%F)"
  fi
  tar -C "$folder" -xf "$kept"
  flock -u "$lock"
  exec {lock}>&-
}

# minimal_root DIR: debootstrap's minimal root of $suite. It mounts /proc
# and /sys inside while it works: in a mount namespace of its own, under DIR
# made a private mount first, they go with it, even where it is killed, and
# no other namespace sees them (enter_root says what a plain chroot sees).
minimal_root() {
  local archive log=$1.log propagation=private
  archive=$(roots_archive)
  mountpoint -q / || propagation=unchanged
  mkdir -p "$1"
  unshare --mount --propagation "$propagation" -- /bin/bash -c 'mount --bind "$1" "$1" && mount --make-private "$1" &&
    exec debootstrap --variant=minbase "$2" "$1" "$3"' minimal_root "$1" "$suite" "$archive" >"$log" 2>&1 ||
    { tail -n 20 "$log" >&2; rm -f "$log"; echo "debootstrap $suite from $archive failed" >&2; return 1; }
  rm -f "$log"
}

# forget_killed_runs PREFIX: a run killed by CTest's time-out leaves its
# folders (never a mount: see enter_root); the next run deletes them.
forget_killed_runs() { rm -rf --one-file-system "$1".*; }
