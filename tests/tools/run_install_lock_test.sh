#!/usr/bin/env bash
# Two runs, as root, that find the same package missing at once: one installs it while the other waits, saying
# so, and the other then finds nothing left to install. The first finds the package lists held by another apt,
# and waits for it too. apt-get and dpkg-query are stand-ins, so that nothing is installed; the stand-in apt
# goes on only once the run is seen waiting.
set -euo pipefail
source=$1
skip=77
((EUID == 0)) || { echo "only root installs, and takes the lock on installs"; exit $skip; }

checkout=$(mktemp -d)
first=
second=
trap 'kill $first $second 2>/dev/null || true; rm -rf "$checkout"' EXIT
mkdir "$checkout/tools" "$checkout/bin"
cp "$source/run" "$checkout/run"
printf '[build]\nsaltmere-stand-in-package\n\n' >"$checkout/tools/packages.txt"

bin=$checkout/bin
ln -s /usr/bin/* "$bin/"
rm -f "$bin/apt-get" "$bin/dpkg-query"
# The stand-in package counts as installed once the stand-in install has ended. The list of every package
# leaves it out, so that the record is not told of it.
cat >"$bin/dpkg-query" <<SCRIPT
#!/bin/sh
case "\$*" in
  *saltmere-stand-in-package*) [ -e "$checkout/installed" ] && printf installed; exit 0 ;;
esac
exec /usr/bin/dpkg-query "\$@"
SCRIPT
cat >"$bin/apt-get" <<SCRIPT
#!/bin/sh
case " \$* " in
  *" update "*)
    if [ -e "$checkout/lists-held" ]; then
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt)"
      exit 100
    fi ;;
  *" install "*)
    echo "\$*" >>"$checkout/installs"
    touch "$checkout/installing"
    until [ -e "$checkout/go" ] || [ ! -d "$checkout" ]; do sleep 0.05; done
    touch "$checkout/installed" ;;
esac
SCRIPT
chmod +x "$bin/apt-get" "$bin/dpkg-query"
policy_before=$(ls -l /usr/sbin/policy-rc.d 2>/dev/null || true)

fail() {
  echo "$1"
  for run in first second; do
    echo "--- what the $run ./run said:"
    cat "$checkout/$run.out" 2>/dev/null || true
  done
  exit 1
}

# Until the condition holds, as long as the run is going.
await() {
  local run=$1
  shift
  until "$@"; do
    kill -0 "$run" 2>/dev/null || fail "a run ended before it was seen: $*"
    sleep 0.05
  done
}

start() { env -i PATH="$bin" HOME=/tmp "$checkout/run" install build >"$checkout/$1.out" 2>&1 & }

touch "$checkout/lists-held"
start first
first=$!
await "$first" grep -q "another apt is updating the package lists; waiting" "$checkout/first.out"
rm "$checkout/lists-held"
await "$first" test -e "$checkout/installing"
start second
second=$!
waits_or_installs() {
  grep -q "another ./run is installing its tools; waiting" "$checkout/second.out" ||
    (($(wc -l <"$checkout/installs") > 1))
}
await "$second" waits_or_installs
(($(wc -l <"$checkout/installs") == 1)) || fail "the second run installed while the first did"
touch "$checkout/go"
wait "$first" || fail "the first run failed"
wait "$second" || fail "the second run failed"
first=
second=

(($(wc -l <"$checkout/installs") == 1)) || fail "the package was installed twice"
grep -q "DPkg::Lock::Timeout=" "$checkout/installs" || fail "apt-get was not told to wait for dpkg's lock"
! grep -q "another ./run is installing" "$checkout/first.out" || fail "the first run waited for the second"
[[ $(ls -l /usr/sbin/policy-rc.d 2>/dev/null || true) == "$policy_before" ]] || fail "the service policy changed"
echo "1 passed, 0 failed"
