#!/usr/bin/env bash
# Installs the named Debian packages that are missing; quiet and quick when all are there.
# Usage: scripts/need-packages.sh PACKAGE...   or   scripts/need-packages.sh --update (lists only)
# Another install holding the package lock is waited for, up to CRUMBLE_APT_LOCK_WAIT seconds
# (default 900), then the install stops and says who holds the lock.
set -euo pipefail
trap 'echo "scripts/need-packages.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2' ERR
wait_limit=${CRUMBLE_APT_LOCK_WAIT:-900}
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO=sudo
export DEBIAN_FRONTEND=noninteractive

lock_holders() {
  for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock /var/cache/apt/archives/lock; do
    [ -e "$lock" ] || continue
    command -v fuser >/dev/null && $SUDO fuser -v "$lock" 2>&1 | sed -n '2,$p'
  done
  return 0
}

# DPkg::Lock::Timeout waits on the dpkg lock only; the lists and archives locks fail at once. So
# a command that failed on a lock is tried again until the same limit.
apt_waiting() {
  local start=$SECONDS log
  log=$(mktemp)
  until $SUDO apt-get -o DPkg::Lock::Timeout="$wait_limit" "$@" >"$log" 2>&1; do
    if ! grep -qi 'lock' "$log" || [ $((SECONDS - start)) -ge "$wait_limit" ]; then
      cat "$log" >&2
      if grep -qi 'lock' "$log"; then
        echo "need-packages.sh: the package lock stayed held for ${wait_limit} s, by:" >&2
        lock_holders >&2
      fi
      rm -f "$log"
      echo "need-packages.sh: apt-get $* failed" >&2
      exit 1
    fi
    [ $((SECONDS - start)) -ge 5 ] || echo "Waiting for another install to release the package lock"
    sleep 5
  done
  grep -v '^debconf: ' "$log" | grep -i -e '^W:' -e '^E:' >&2 || true
  rm -f "$log"
}

if [ "${1:-}" = --update ]; then
  apt_waiting update -qq
  exit 0
fi

missing=()
for p in "$@"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
apt_waiting update -qq
apt_waiting install -y -qq --no-install-recommends "${missing[@]}"
