#!/usr/bin/env bash
# Shared set-up of ./play and ./check: install the Debian packages that are
# missing, then configure the requested CMake preset. Sourced, not run.

root_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

wanted_packages() {
  grep -vE '^\s*(#|$)' "$root_dir/packages.txt"
}

missing_packages() {
  local pkg
  while read -r pkg; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      echo "$pkg"
    fi
  done < <(wanted_packages)
}

install_packages() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This system has no apt. Install these packages (Debian 12 names) and run again:" >&2
    wanted_packages | sed 's/^/  /' >&2
    exit 1
  fi
  local missing
  missing=$(missing_packages)
  [ -z "$missing" ] && return 0
  echo "Installing missing packages: $(echo $missing)"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install: $(echo $missing)" >&2; exit 1; }
    sudo="sudo"
  fi
  $sudo apt-get update -qq || true
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
}

configure_preset() {
  local preset="$1"
  if [ ! -f "$root_dir/build/$preset/build.ninja" ]; then
    cmake --preset "$preset" -S "$root_dir" >/dev/null
  fi
}

build_preset() {
  local preset="$1"
  configure_preset "$preset"
  cmake --build "$root_dir/build/$preset" --parallel "${JOBS:-$(nproc)}"
}
