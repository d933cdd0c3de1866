#!/bin/sh
# SPDX-License-Identifier: MIT
# The real window under Xvfb, on a save file that puts shot on X and the music at 37: X starts a
# game, and the window closed (as a window manager's close button does) in the middle of wave 0
# ends the program with 0; the save file then still loads with those settings.
# Exits 77 (skipped) where Xvfb, xdotool or Python is missing.
#   window_closed.sh GAME RUNNER WM_CLOSE WORKDIR
set -u
game=$1
runner=$2
wm_close=$3
work=$4

for tool in xvfb-run xdotool python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool not installed"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work"
cd "$work" || exit 1
if ! "$runner" --dir "$work" --write-save 5=0x20,22=37; then
  echo "the runner could not write the save file"
  exit 1
fi

cat > play.sh <<'PLAY'
#!/bin/sh
set -u
game=$1
wm_close=$2
SDL_AUDIODRIVER=dummy "$game" --trace real.json &
pid=$!
frames() { [ -f real.json ] && wc -l < real.json || echo 0; }
# Waits until the trace's last line holds this text.
wait_for() {
  n=0
  until [ -f real.json ] && tail -n 1 real.json | grep -q "$1"; do
    n=$((n + 1))
    if [ $n -gt 900 ] || ! kill -0 $pid 2>/dev/null; then
      echo "the game never showed $1 (at frame $(frames))"
      kill $pid 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
}
wait_for '"gameState":4,"age":4[0-9],'
win=$(xdotool search --onlyvisible --pid $pid | head -1)
if [ -z "$win" ]; then
  echo "no window"
  kill $pid
  exit 1
fi
xdotool mousemove --window "$win" 100 360
xdotool windowfocus "$win" 2>/dev/null
xdotool keydown x; sleep 0.3; xdotool keyup x
# Wave 0's mothership has come in and started on its first attack.
wait_for '"gameState":16,"age":2[0-9][0-9],'
if ! python3 "$wm_close" "$win"; then
  kill $pid
  exit 1
fi
n=0
while kill -0 $pid 2>/dev/null; do
  n=$((n + 1))
  if [ $n -gt 300 ]; then
    echo "the closed window did not end the game"
    kill $pid
    exit 1
  fi
  sleep 0.1
done
wait $pid
PLAY

ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 400x800x24" \
  sh ./play.sh "$game" "$wm_close"
status=$?
if [ $status -ne 0 ]; then
  echo "the game ended with $status after its window was closed"
  exit 1
fi
if ! tail -n 1 real.json | grep -q '"gameState":16,'; then
  echo "the window was not closed during the waves:"
  tail -n 1 real.json
  exit 1
fi
"$runner" --dir "$work" --read-save > slots.txt || exit 1
if ! grep -qx '5 32' slots.txt || ! grep -qx '22 37' slots.txt; then
  echo "the save file lost its settings:"
  sed -n '6p;23p' slots.txt
  exit 1
fi
echo "closed at frame $(wc -l < real.json) in wave 0; the save file kept shot on X and music at 37"
