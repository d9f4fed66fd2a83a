#!/usr/bin/env bash
# A user who is neither root nor let in by sudo, and whom ./run must install a package for: it says which
# packages, how root installs them, and changes nothing on the machine.
set -euo pipefail
source=$1
skip=77
((EUID == 0)) || { echo "only root can run a script as another user here"; exit $skip; }
command -v setpriv >/dev/null || { echo "setpriv is missing"; exit $skip; }

checkout=$(mktemp -d)
trap 'rm -rf "$checkout"' EXIT
mkdir "$checkout/tools"
cp "$source/run" "$checkout/run"
# Groups whose packages no machine has, so that the install is always needed.
printf '[build]\nsaltmere-missing-package-for-this-test\n\n[test]\nsaltmere-missing-test-package\n' \
  >"$checkout/tools/packages.txt"
chmod -R a+rX "$checkout"

# No sudo on the way, whether this machine has one or not.
bin=$checkout/bin
mkdir "$bin"
ln -s /usr/bin/* "$bin/"
rm -f "$bin/sudo"
record_before=$(ls -l /var/lib/saltmere-run 2>/dev/null || true)
policy_before=$(ls -l /usr/sbin/policy-rc.d 2>/dev/null || true)

fail() {
  echo "$1"
  echo "--- what ./run $command said (status $status):"
  echo "$output"
  exit 1
}

# A newcomer who plays first, and one who tests first: root's one command covers both.
for command in build test; do
  status=0
  output=$(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i PATH="$bin" HOME=/tmp \
    "$checkout/run" "$command" 2>&1) || status=$?
  ((status == 1)) || fail "./run did not stop with status 1"
  [[ $output == *"saltmere-missing-package-for-this-test"* ]] || fail "it did not name the package"
  (($(grep -o saltmere-missing-package-for-this-test <<<"$output" | wc -l) == 1)) || fail "it named the package twice"
  [[ $output == *"needs root"* ]] || fail "it did not say that installing needs root"
  [[ $output == *"$checkout/run install build test"$'\n'* ]] || fail "it did not give root's command for both"
  [[ $output != *"command not found"* ]] || fail "it ran a command that is not there"
  [[ $(ls -l /var/lib/saltmere-run 2>/dev/null || true) == "$record_before" ]] || fail "it changed the record"
  [[ $(ls -l /usr/sbin/policy-rc.d 2>/dev/null || true) == "$policy_before" ]] || fail "it changed the service policy"
  [[ ! -e $checkout/build ]] || fail "it began a build"
done
echo "2 passed, 0 failed"
