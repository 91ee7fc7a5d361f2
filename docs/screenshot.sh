#!/usr/bin/env bash
# Takes the README's screenshot of the window: starts the program on a
# virtual display with a small window manager, in a folder of its own,
# answers the start-up box with its default button (Enter) until that is the
# button the notice names, ticks "Auch als PDF setzen" (Alt+P), starts the
# default formula's run (Alt+S), and photographs the window, the preview
# beside the formulas, once the PDF is made (pdflatex is needed for that;
# without it, the preview and the status line say how to install it).
# Needs: xvfb xdotool imagemagick openbox (Debian packages).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/bin/quarnelle}")
target=$(realpath -m "${2:-docs/window.png}")
wm=""
xvfb=""
ready=$(mktemp)
folder=$(mktemp -d -t blatt3-XXXXXX)
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$ready" "$folder"' EXIT

# Xvfb picks a free display itself and writes its number to the file
# behind descriptor 3 once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$ready" &
xvfb=$!
for _ in $(seq 1 100); do
  [ -s "$ready" ] && break
  if ! kill -0 "$xvfb" 2>/dev/null; then
    echo "Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$ready" ]; then
  echo "Xvfb did not report a display within 10 seconds" >&2
  exit 1
fi
export DISPLAY=":$(head -n 1 "$ready")"
openbox &
wm=$!
sleep 1

for attempt in $(seq 1 30); do
  (cd "$folder" && exec "$program") &
  pid=$!
  if box=$(xdotool search --sync --onlyvisible --name '^Quarnelle$' 2>/dev/null | head -1); then
    xdotool windowactivate --sync "$box" key Return || true
  fi
  sleep 1
  if kill -0 "$pid" 2>/dev/null && xdotool search --onlyvisible --name 'Quarnelle-Streichungsalgorithmus' >/dev/null; then
    window=$(xdotool search --onlyvisible --name 'Quarnelle-Streichungsalgorithmus' | head -1)
    xdotool windowmove "$window" 20 20
    xdotool windowactivate --sync "$window" key alt+p
    sleep 0.5
    xdotool key alt+s
    for _ in $(seq 1 100); do
      [ -e "$folder/AUSGABE.pdf" ] && break
      sleep 0.1
    done
    sleep 1.5
    import -frame -window "$window" "$target"
    kill "$pid"
    echo "screenshot taken on attempt $attempt: $target"
    exit 0
  fi
  wait "$pid" 2>/dev/null || true
done
echo "the window did not show in 30 attempts" >&2
exit 1
