#!/usr/bin/env bash
# Names the tests a CTest run skipped, from that run's output (the file given),
# so that no test passes by being skipped without a word. Under CI=true a
# skipped test fails the run unless tests/skips_without_superuser.txt names
# it and the run is not the superuser's: those tests mount a small file
# system or need files of two users, which only the superuser can arrange.
set -euo pipefail
cd "$(dirname "$0")/.."
log=$1

mapfile -t skipped < <(sed -n 's/^[[:space:]]*[0-9]\{1,\} - \(.*\) (Skipped)$/\1/p' "$log")
echo "skipped tests: ${#skipped[@]}"
for t in "${skipped[@]}"; do echo "  $t"; done
if [ "${CI:-}" != "true" ] || [ ${#skipped[@]} -eq 0 ]; then exit 0; fi

allowed=()
if [ "$(id -u)" -ne 0 ]; then
  mapfile -t allowed < <(sed -e 's/#.*//' -e 's/[[:space:]]*$//' -e '/^$/d' tests/skips_without_superuser.txt)
fi
status=0
for t in "${skipped[@]}"; do
  found=false
  for a in "${allowed[@]}"; do
    if [ "$t" = "$a" ]; then found=true; fi
  done
  if ! $found; then
    echo "skipped, and not allowed to be in CI: $t"
    status=1
  fi
done
exit $status
