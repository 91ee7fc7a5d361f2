#!/bin/sh
# Checks that includes point one way: support/ and clause/ at the bottom,
# neither including the other, then reader/, report/, window/ and app/. A
# file of one folder may include headers of its own folder and of the
# folders below it, never of one beside or above it. Prints each include
# that points the wrong way and exits 1 when there is one.
#   tools/check_layers.sh [SOURCE-FOLDER]
set -eu
cd "${1:-$(dirname "$0")/..}"
found=0
# Each folder, and the folders whose headers it must not include.
check() {
  layer=$1
  forbidden=$2
  if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($forbidden)/" "$layer" \
      --include='*.hpp' --include='*.cpp' --include='*.h'; then
    found=1
  fi
}
check support "clause|reader|report|window|app"
check clause "support|reader|report|window|app"
check reader "report|window|app"
check report "window|app"
check window "app"
if [ "$found" -ne 0 ]; then
  echo "These includes point the wrong way (support and clause at the bottom, then reader, report, window, app)." >&2
  exit 1
fi
echo "Includes point one way: support and clause, then reader, report, window, app."
