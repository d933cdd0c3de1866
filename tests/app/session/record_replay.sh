#!/bin/sh
# SPDX-License-Identifier: MIT
# A session played in the real window under Xvfb, recorded with --record and traced with
# --trace, then replayed by the headless runner: the two traces must be the same, line for line.
# Exits 77 (skipped) where Xvfb or xdotool is missing.
#   record_replay.sh GAME RUNNER WORKDIR
set -u
game=$1
runner=$2
work=$3

for tool in xvfb-run xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool not installed"
    exit 77
  fi
done

rm -rf "$work"
mkdir -p "$work/window" "$work/replay"
cd "$work/window" || exit 1

# Runs inside the X server: starts the game, waits for its run to begin, plays, quits.
cat > play.sh <<'PLAY'
#!/bin/sh
set -u
game=$1
SDL_AUDIODRIVER=dummy "$game" --record rec.txt --trace real.json --trace-entities &
pid=$!
# Frames that the trace has seen.
frames() { [ -f real.json ] && wc -l < real.json || echo 0; }
wait_frames() {
  n=0
  while [ "$(frames)" -lt "$1" ]; do
    n=$((n + 1))
    if [ $n -gt 600 ] || ! kill -0 $pid 2>/dev/null; then
      echo "the game did not reach frame $1 (at $(frames))"
      kill $pid 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
}
wait_frames 45
win=$(xdotool search --onlyvisible --pid $pid | head -1)
if [ -z "$win" ]; then
  echo "no window"
  kill $pid
  exit 1
fi
# No window manager: the keyboard goes where the pointer is.
xdotool mousemove --window "$win" 100 360
xdotool windowfocus "$win" 2>/dev/null
hold() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
# CONFIG and straight back: leaving it writes the save file, which reseeds the random stream
# from the clock; the recording notes the seed, or the waves would go their own way.
hold Down 0.2
hold z 0.2
sleep 1.2
hold z 0.2
sleep 1.2
hold Up 0.2
hold z 0.3
sleep 1
hold Left 0.4
xdotool keydown Up z
sleep 0.5
xdotool keyup Up z
hold s 0.3
xdotool keydown s d
sleep 0.4
xdotool keyup s d
hold Right 0.2
sleep 0.3
hold Escape 0.1
sleep 0.4
hold Right 0.1
sleep 0.2
hold Left 0.1
sleep 0.2
hold Return 0.1
n=0
while kill -0 $pid 2>/dev/null; do
  n=$((n + 1))
  if [ $n -gt 300 ]; then
    echo "the game did not quit"
    kill $pid
    exit 1
  fi
  sleep 0.1
done
wait $pid
PLAY

# A window program's GL driver leaks at exit; leak checks are the headless tests' business.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 400x800x24" \
  sh ./play.sh "$game"
status=$?
if [ $status -ne 0 ]; then
  echo "the window session failed ($status)"
  exit 1
fi

if ! grep -q 'z' rec.txt || ! grep -q 'escape' rec.txt; then
  echo "the keys never reached the window:"
  cat rec.txt
  exit 1
fi

# The recording says how the session ended, after the frame the trace ends with.
if ! tail -1 rec.txt | grep -qx "# ended after frame $(wc -l < real.json | tr -d ' '): YES in the quit box"; then
  echo "the recording does not say how it ended:"
  tail -2 rec.txt
  exit 1
fi

lines=$(wc -l < real.json)
"$runner" --dir "$work/replay" --input rec.txt --trace "$work/replay/replay.json" \
  --trace-entities --no-render --frames $((lines + 600))
status=$?
if [ $status -ne 0 ]; then
  echo "the replay failed ($status)"
  exit 1
fi
if ! cmp -s real.json "$work/replay/replay.json"; then
  echo "the replay went its own way:"
  diff real.json "$work/replay/replay.json" | head -5 | cut -c1-400
  exit 1
fi

# The same recording watched in the window gives the same trace once more.
cat > watch.sh <<'WATCH'
#!/bin/sh
SDL_AUDIODRIVER=dummy "$1" --replay rec.txt --trace watched.json --trace-entities
WATCH
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 400x800x24" \
  sh ./watch.sh "$game"
status=$?
if [ $status -ne 0 ]; then
  echo "watching the recording failed ($status)"
  exit 1
fi
if ! cmp -s real.json watched.json; then
  echo "the recording watched in the window went its own way:"
  diff real.json watched.json | head -5 | cut -c1-400
  exit 1
fi
echo "same trace over $lines frames, replayed and watched:"
cat rec.txt
