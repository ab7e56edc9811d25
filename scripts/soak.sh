#!/usr/bin/env bash
# Lets the autoplayer play level after level in one game process, in the sanitizer tree
# (ASan+UBSan, LeakSanitizer at exit), for MINUTES (default 30):
#   scripts/soak.sh [MINUTES] [LEVELS] [SEED] [SKILL]      e.g. scripts/soak.sh 30 1-100 1 5
# Each level is played twice (the second through Replay), then the next, and after the
# last the first again. Every minute the process's resident memory is read from /proc; as
# each play starts the game logs its live objects. At the end the game is closed as a
# player's SIGTERM closes it, LeakSanitizer looks for leaks, and the script prints both
# tables and a verdict: the resident memory of the last five minutes within 10% of
# minutes 3 to 7 (averaged, as ASan's memory swings), every later visit to a level
# starting with as many live objects as its second, and no leak or sanitizer report. Exits 0 when all hold, 1 otherwise.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-30}"
levels="${2:-1-100}"
seed="${3:-1}"
skill="${4:-5}"
case "$minutes" in '' | *[!0-9]* | 0) echo "soak: MINUTES is a whole number of minutes, not \"$minutes\"" >&2; exit 2 ;; esac

build="$root/build-test"
if [ ! -f "$build/build.ninja" ]; then
  bash "$root/scripts/setup.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGLIMMORA_SANITIZE=ON -DGLIMMORA_WERROR=ON
fi
cmake --build "$build" --target glimmora

out="$(mktemp -d "${TMPDIR:-/tmp}/glimmora-soak.XXXXXX")"
log="$out/game.log"
rss="$out/rss.txt"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
"$build/glimmora" --headless --mute --autoplay --skill "$skill" --autoplay-levels "$levels" \
  --seed "$seed" --data-dir "$out/data" >"$log" 2>&1 &
pid=$!
echo "soak: glimmora $pid plays $levels (seed $seed, skill $skill) for $minutes minutes; log $log"

: >"$rss"
alive=1
for ((minute = 1; minute <= minutes; ++minute)); do
  # Sleep in short steps, so that a game that stops early is seen at once.
  for ((second = 0; second < 60; ++second)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      alive=0
      break 2
    fi
    sleep 1
  done
  kb=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)
  plays=$(grep -c ' live objects ' "$log" || true)
  echo "$minute $kb $plays" >>"$rss"
  echo "soak: minute $minute: $kb kB resident, $plays plays started"
done
status=0
if [ "$alive" -eq 1 ]; then
  kill -TERM "$pid"
  wait "$pid" || status=$?
else
  wait "$pid" || status=$?
  echo "soak: the game stopped early with status $status"
fi

echo
echo "resident memory (VmRSS) per minute"
printf '%6s %10s %6s\n' minute kB plays
while read -r m kb p; do printf '%6s %10s %6s\n' "$m" "$kb" "$p"; done <"$rss"

echo
echo "live objects as each play starts (a level's baseline: its count on its second visit)"
table="$out/objects.txt"
sed -n 's/^glimmora: level \([0-9]*\) play \([0-9]*\) (\([0-9]*\)) at frame \([0-9]*\): \([0-9]*\) live objects (\([0-9]*\) images), \([0-9]*\) kB resident$/\3 \1 \2 \4 \5 \7 \6/p' "$log" >"$table"
# The first visit to each level is shown but sets no baseline: a level met for the first
# time shows its tips and an empty record, and the run's first play leaves two images of
# the result screens in the cache for good. Every later play of a level must start with
# the count of its second visit.
awk '
  BEGIN { printf "%6s %6s %5s %9s %8s %9s %10s %7s\n", "play", "level", "of 2", "frame", "objects", "baseline", "kB", "images" }
  {
    if ($3 == 1) { visit[$2]++ }
    if (visit[$2] <= 1) { shown = "-"; mark = "  (first visit)" }
    else {
      if (!($2 in base)) { base[$2] = $5 }
      shown = base[$2]
      mark = $5 == base[$2] ? "" : "  <- differs"
    }
    printf "%6s %6s %5s %9s %8s %9s %10s %7s%s\n", $1, $2, $3, $4, $5, shown, $6, $7, mark
  }' "$table"

verdict=0
reasons=()
samples=$(wc -l <"$rss")
if [ "$samples" -ge 3 ]; then
  # Under ASan the resident memory swings by a quarter from minute to minute (freed
  # blocks wait in its quarantine), so five minutes are averaged at either end: minutes
  # 3 to 7 (the start-up settled) against the last five.
  span=$(( samples - 2 < 5 ? samples - 2 : 5 ))
  early=$(awk -v n="$span" 'NR >= 3 && NR < 3 + n { sum += $2 } END { printf "%d", sum / n }' "$rss")
  late=$(awk -v n="$span" -v all="$samples" 'NR > all - n { sum += $2 } END { printf "%d", sum / n }' "$rss")
  if awk -v a="$early" -v b="$late" 'BEGIN { exit !(b <= a * 1.10 && b >= a * 0.90) }'; then
    echo "resident memory flat: minutes 3-$((2 + span)) $early kB on average, the last $span minutes $late kB"
  else
    reasons+=("resident memory moved: minutes 3-$((2 + span)) $early kB on average, the last $span minutes $late kB (over 10%)")
  fi
else
  reasons+=("fewer than three minutes of samples")
fi
differing=$(awk '{ if ($3 == 1) visit[$2]++; if (visit[$2] > 1) { if (!($2 in base)) base[$2] = $5; else if ($5 != base[$2]) n++ } } END { print n + 0 }' "$table")
checked=$(awk '{ if ($3 == 1) visit[$2]++; if (visit[$2] > 1) n++ } END { print n + 0 }' "$table")
plays=$(wc -l <"$table")
if [ "$checked" -lt 2 ]; then
  reasons+=("no level visited twice (a longer run or fewer levels)")
elif [ "$differing" -eq 0 ]; then
  echo "live objects back to each level's baseline at every one of $checked later play starts (of $plays)"
else
  reasons+=("$differing of $checked later play starts away from their level's baseline")
fi
if grep -q -E 'LeakSanitizer|AddressSanitizer|runtime error:' "$log"; then
  reasons+=("a sanitizer report in $log")
fi
if [ "$status" -ne 0 ]; then
  reasons+=("the game exited with status $status")
fi
for reason in "${reasons[@]}"; do
  echo "soak: FAIL: $reason"
  verdict=1
done
if [ "$verdict" -eq 0 ]; then
  echo "soak: PASS ($minutes minutes, $plays plays; log in $out)"
fi
exit "$verdict"
