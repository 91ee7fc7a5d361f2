#!/bin/sh
# Checks that includes point one way: support -> clause -> report -> window
# -> app. A file of one folder may include headers of its own folder and of
# the folders before it, never of one after it. Prints each include that
# points up and exits 1 when there is one.
#   tools/check_layers.sh [SOURCE-FOLDER]
set -eu
cd "${1:-$(dirname "$0")/..}"
layers="support clause report window app"
found=0
rank=0
for layer in $layers; do
  rank=$((rank + 1))
  above=$(echo "$layers" | tr ' ' '\n' | tail -n +$((rank + 1)) | tr '\n' '|' | sed 's/|$//')
  [ -n "$above" ] || continue
  if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($above)/" "$layer" \
      --include='*.hpp' --include='*.cpp' --include='*.h'; then
    found=1
  fi
done
if [ "$found" -ne 0 ]; then
  echo "These includes point up a layer ($layers)." >&2
  exit 1
fi
echo "Includes point one way: $layers."
