#!/usr/bin/env bash
# Proves the README's two commands on a fresh Debian 12: debootstraps a clean root into a scratch
# folder from the Debian archive this machine's apt already uses, clones the repository into it
# and runs, headless, the game command (scripts/play.sh with --seconds and a screenshot) and the
# test command as CI does (.ci/run), then prints each one's result and times.
# Usage: scripts/fresh-machine.sh [--ref REF] [--cpus N] [--dir FOLDER] [--keep]
#   --ref REF     the commit or branch to clone (default main)
#   --cpus N      run inside on the first N cores only (taskset; nproc there says N)
#   --dir FOLDER  the scratch folder (default a new one under /var/tmp); its log.txt has the output
#   --keep        leave the root in place afterwards (default: removed after a pass)
# Needs root (debootstrap, chroot, mounts). CRUMBLE_STAGES is passed on, as in scripts/test.sh.
set -euo pipefail
on_error='echo "scripts/fresh-machine.sh: line $LINENO: \"$BASH_COMMAND\" exited with $?" >&2'
trap "$on_error" ERR
cd "$(dirname "$0")/.."
repo=$PWD
ref=main
cpus=
dir=
keep=0
while [ $# -gt 0 ]; do
  case "$1" in
    --ref) ref=${2:?--ref needs a commit or branch}; shift ;;
    --cpus) cpus=${2:?--cpus needs a count}; shift ;;
    --dir) dir=${2:?--dir needs a folder}; shift ;;
    --keep) keep=1 ;;
    -h | --help) sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "fresh-machine.sh: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
[ "$(id -u)" -eq 0 ] || { echo "fresh-machine.sh: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
if [ -n "$cpus" ]; then
  [[ "$cpus" =~ ^[1-9][0-9]*$ ]] && [ "$cpus" -le "$(nproc)" ] || {
    echo "fresh-machine.sh: --cpus takes 1 to $(nproc)" >&2
    exit 2
  }
fi
commit=$(git rev-parse --verify "$ref^{commit}")
scripts/need-packages.sh debootstrap git

# The Debian archive (and its -updates and -security suites) this machine installs from.
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
targets=$(apt-get indextargets --format '$(TARGET_OF) $(REPO_URI) $(RELEASE)' | sort -u |
  awk -v c="$codename" '$1 == "deb" && ($3 == c || $3 == c "-updates" || $3 == c "-security") { print $2, $3 }')
mirror=$(awk -v c="$codename" '$2 == c { print $1; exit }' <<<"$targets")
[ -n "$mirror" ] || { echo "fresh-machine.sh: apt here installs from no Debian $codename archive" >&2; exit 1; }

npm_cafile=$(command -v npm >/dev/null && npm config get cafile 2>/dev/null || true)
[ "$npm_cafile" != null ] && [ "$npm_cafile" != undefined ] || npm_cafile=

[ -n "$dir" ] || dir=$(mktemp -d /var/tmp/crumble-fresh.XXXXXX)
mkdir -p "$dir"
dir=$(realpath "$dir")
root=$dir/root
log=$dir/log.txt
[ ! -e "$root" ] || { echo "fresh-machine.sh: $root exists already; give another --dir" >&2; exit 2; }
: >"$log"

# --- mounts, and their reliable undoing --------------------------------------------------
mounts_under_root() { awk -v r="$root" '$5 == r || index($5, r "/") == 1 { print $5 }' /proc/self/mountinfo | sort -r; }
cleanup() {
  local code=$? pid
  # Whatever the runs left going inside the root (a browser, a map editor) ends with them.
  for pid in $(ls /proc | grep '^[0-9]*$'); do
    [ "$(readlink "/proc/$pid/root" 2>/dev/null)" != "$root" ] || kill -9 "$pid" 2>/dev/null || true
  done
  for m in $(mounts_under_root); do umount "$m" 2>/dev/null || umount -l "$m" || true; done
  if [ -n "$(mounts_under_root)" ]; then
    echo "fresh-machine.sh: still mounted under $root, left in place:" >&2
    mounts_under_root >&2
  elif [ "$keep" = 0 ] && [ "$code" = 0 ]; then
    rm -rf --one-file-system "$root"
  fi
  exit "$code"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# --- the phases --------------------------------------------------------------------------
results=()
failed=0
# phase NAME COMMAND...: runs it with its output in the log, keeps its result and time, and sets
# phase_code. Never called as a condition: that would turn off set -e inside the command.
phase() {
  local name=$1 start=$SECONDS code=0
  shift
  echo "== $name" | tee -a "$log"
  # In a subshell of its own, outside any condition, so that the first failing step stops it.
  set +e
  trap - ERR
  (set -e; "$@") >>"$log" 2>&1
  code=$?
  trap "$on_error" ERR
  set -e
  local took=$((SECONDS - start))
  if [ $code -eq 0 ]; then
    results+=("$(printf '%-34s pass  %5d s' "$name" "$took")")
  else
    results+=("$(printf '%-34s FAIL  %5d s  (exit %d)' "$name" "$took" "$code")")
    failed=1
    echo "== $name FAILED (exit $code); the last lines of $log:" >&2
    tail -n 40 "$log" >&2
  fi
  phase_code=$code
}
# inside COMMAND: runs a shell command in the clone inside the root, as a newcomer's root shell
# would (a clean environment, on the chosen cores).
inside() {
  local pin=() env=(HOME=/root TERM=dumb LANG=C.UTF-8 PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
  [ -z "$cpus" ] || pin=(taskset -c "0-$((cpus - 1))")
  [ -z "${CRUMBLE_STAGES+set}" ] || env+=("CRUMBLE_STAGES=$CRUMBLE_STAGES")
  # Node and npm read those authorities from the system's bundle only when told, as they are here.
  [ -z "${NODE_EXTRA_CA_CERTS:-}" ] || env+=("NODE_EXTRA_CA_CERTS=$NODE_EXTRA_CA_CERTS")
  [ -z "$npm_cafile" ] || env+=("npm_config_cafile=$npm_cafile")
  "${pin[@]}" chroot "$root" /usr/bin/env -i "${env[@]}" /bin/bash -c "cd /root/crumble && $1"
}
make_root() {
  debootstrap --variant=minbase "$codename" "$root" "$mirror"
  # A Debian install lists its -updates and -security suites too: the same ones as here.
  rm -f "$root/etc/apt/sources.list"
  awk '{ s[$1] = s[$1] " " $2; if (!($1 in seen)) { seen[$1] = 1; order[++n] = $1 } }
    END { for (i = 1; i <= n; ++i) printf "Types: deb\nURIs: %s\nSuites:%s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n\n", order[i], s[order[i]] }' \
    <<<"$targets" >"$root/etc/apt/sources.list.d/debian.sources"
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  mount -t proc proc "$root/proc"
  mount -t sysfs sysfs "$root/sys"
  mount --bind /dev "$root/dev"
  mount --bind /dev/pts "$root/dev/pts"
  mount -t tmpfs -o mode=1777 tmpfs "$root/dev/shm"
  mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
  # The newcomer's clone: git from Debian, the repository at the chosen commit as branch main.
  inside_root_git=(chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root)
  "${inside_root_git[@]}" apt-get update -qq
  "${inside_root_git[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends git >/dev/null
  # A network that inspects TLS has its own certificate authorities in this machine's local store
  # (/usr/local/share/ca-certificates): a new machine on the same network trusts them too.
  if [ -n "$(ls -A /usr/local/share/ca-certificates 2>/dev/null)" ]; then
    cp -r /usr/local/share/ca-certificates/. "$root/usr/local/share/ca-certificates/"
    "${inside_root_git[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends ca-certificates >/dev/null
    "${inside_root_git[@]}" update-ca-certificates >/dev/null
  fi
  git clone -q --no-checkout --no-hardlinks "$repo" "$root/root/crumble"
  git -C "$root/root/crumble" checkout -q -B main "$commit"
}

echo "Fresh Debian $codename from $mirror in $root, commit $(git log -1 --format='%h %s' "$commit" | cut -c1-72)"
echo "cores inside: ${cpus:-$(nproc)}; full output: $log"
total_start=$SECONDS
phase "setup (debootstrap, git, clone)" make_root
if [ "$phase_code" -eq 0 ]; then
  inside 'nproc' >>"$log" 2>&1
  phase "play: packages" inside 'scripts/install-deps.sh play'
  phase "play: build + 5 s of play" inside \
    'SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy scripts/play.sh --seconds 5 --screenshot /root/play.png && test -s /root/play.png'
  [ ! -s "$root/root/play.png" ] || cp "$root/root/play.png" "$dir/play.png"
  test_start=$(wc -l <"$log")
  phase "test: .ci/run (install, build, CTest, stages)" inside 'CI=true bash .ci/run'
  # The test command's own steps, from its output.
  tail -n "+$test_start" "$log" | grep -E '^== (packages|build|ctest|stages?) .*(ready|done|passed|FAILED)' |
    sed 's/^/    /' >"$dir/steps.txt" || true
fi

echo
echo "Fresh Debian $codename, ${cpus:-$(nproc)} cores, commit ${commit:0:10}:"
printf '  %s\n' "${results[@]}"
[ ! -s "$dir/steps.txt" ] || cat "$dir/steps.txt"
echo "  total $((SECONDS - total_start)) s; screenshot: $([ -s "$dir/play.png" ] && echo "$dir/play.png" || echo none)"
[ $failed -eq 0 ] && echo "fresh machine: both commands PASS" || echo "fresh machine: FAIL (see $log)"
exit $failed
