#!/usr/bin/env bash
# Lets the autoplayer play level after level in one game process, in the sanitizer tree
# (ASan+UBSan, LeakSanitizer at exit), for MINUTES (default 30):
#   scripts/soak.sh [MINUTES] [LEVELS] [SEED] [SKILL]      e.g. scripts/soak.sh 30 1-100 1 5
# Each level is played twice (the second through Replay), then the next, and after the
# last the first again. Every minute the process's resident memory is read from /proc; as
# each play starts the game logs its live objects, its resident memory and its live heap
# (the bytes it holds, by AddressSanitizer's own count). At the end the game is closed as
# a player's SIGTERM closes it, LeakSanitizer looks for leaks, and the script prints the
# tables and a verdict. The first third of the run is the warm-up: the allocator's pools,
# AddressSanitizer's size classes and SQLite's page cache fill. Flat means:
#   - resident memory: the average over the last third of the run within 10% of the
#     average over the middle third (minutes 21-30 against 11-20 in a 30-minute run);
#   - live heap: every later visit to a level starts (its first play, come to through
#     Next) within 1% of its baseline, the start of its second visit;
#   - live objects: every later play of a level (both plays of a visit) starts with as
#     many as its second visit did;
# and no leak or sanitizer report. Exits 0 when all hold, 1 otherwise.
#
# AddressSanitizer keeps freed blocks in a quarantine (256 MB by default) and its own
# caches, which makes resident memory swing by a third from minute to minute. The soak
# runs it with a 16 MB quarantine, short allocation stacks and memory handed back to the
# system every second, so resident memory follows the heap; ASAN_OPTIONS given to the
# script come after these and win.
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
# The game plays from its own copy of the program and its resources: a build in the tree
# while the soak runs would otherwise hand later visits to a level a regenerated level
# file, and its count of live objects would change with it.
cp "$build/glimmora" "$out/glimmora"
cp -R "$build/Resources" "$out/resources"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:quarantine_size_mb=16:malloc_context_size=8:allocator_release_to_os_interval_ms=1000${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
GLIMMORA_RESOURCES="$out/resources" "$out/glimmora" --headless --mute --autoplay --skill "$skill" \
  --autoplay-levels "$levels" --seed "$seed" --data-dir "$out/data" >"$log" 2>&1 &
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
rm -rf "$out/glimmora" "$out/resources"

echo
echo "resident memory (VmRSS) per minute"
printf '%6s %10s %6s\n' minute kB plays
while read -r m kb p; do printf '%6s %10s %6s\n' "$m" "$kb" "$p"; done <"$rss"

echo
echo "as each play starts: live objects and live heap (a level's baseline: its second visit)"
table="$out/plays.txt"
# play level of-2 frame objects resident-kB images heap-kB; judged.txt adds the visit, the
# two baselines, and 0/1 flags: judged, objects differ, heap moved, heap judged.
sed -n 's/^glimmora: level \([0-9]*\) play \([0-9]*\) (\([0-9]*\)) at frame \([0-9]*\): \([0-9]*\) live objects (\([0-9]*\) images), \([0-9]*\) kB resident, \([0-9]*\) kB heap$/\3 \1 \2 \4 \5 \7 \6 \8/p' "$log" >"$table"
# The first visit to each level is shown but sets no baseline: a level met for the first
# time shows its tips and an empty record, and the run's first play leaves two images of
# the result screens in the cache for good. Every later play of a level must start with
# the objects of its second visit, and every later first play (come to through Next) with
# the heap of its second visit's first play, within 1%. A replay starts while the scene
# before it is still being let go, so its heap is shown but not held to the baseline.
judged="$out/judged.txt"
awk '
  {
    if ($3 == 1) { visit[$2]++ }
    v = visit[$2]
    objects = "-"; heap = "-"; mark = ""
    if (v <= 1) { mark = "  (first visit)" }
    else {
      if (!($2 in base)) { base[$2] = $5 }
      objects = base[$2]
      if ($5 != base[$2]) { mark = mark "  <- objects differ"; bad = 1 } else { bad = 0 }
      hbad = 0
      if ($3 == 1) {
        if (!($2 in hbase)) { hbase[$2] = $8 }
        heap = hbase[$2]
        if ($8 > hbase[$2] * 1.01 || $8 < hbase[$2] * 0.99) { mark = mark "  <- heap moved"; hbad = 1 }
      }
    }
    print $0, v, objects, heap, (v > 1 ? 1 : 0), bad + 0, hbad + 0, ($3 == 1 && v > 1) ? 1 : 0, mark
  }' "$table" >"$judged"
awk '
  BEGIN { printf "%6s %6s %5s %6s %9s %8s %9s %7s %9s %9s %10s\n", "play", "level", "of 2", "visit", "frame", "objects", "baseline", "images", "heap kB", "baseline", "kB res." }
  {
    mark = ""; for (i = 16; i <= NF; ++i) mark = mark " " $i
    printf "%6s %6s %5s %6s %9s %8s %9s %7s %9s %9s %10s%s\n", $1, $2, $3, $9, $4, $5, $10, $7, $8, $11, $6, mark
  }' "$judged"

echo
echo "by visit: plays, live objects and live heap at the first plays (mean, min-max)"
awk '
  $3 == 1 { n[$9]++; o[$9] += $5; h[$9] += $8
            if (!($9 in hmin) || $8 < hmin[$9]) hmin[$9] = $8
            if ($8 > hmax[$9]) hmax[$9] = $8
            if ($9 > top) top = $9 }
  END {
    printf "%6s %6s %9s %10s %20s\n", "visit", "levels", "objects", "heap kB", "heap min-max kB"
    for (v = 1; v <= top; ++v) if (n[v])
      printf "%6d %6d %9.1f %10.0f %20s\n", v, n[v], o[v] / n[v], h[v] / n[v], hmin[v] "-" hmax[v]
  }' "$judged"

verdict=0
reasons=()
samples=$(wc -l <"$rss")
if [ "$samples" -ge 3 ]; then
  # A third of the run to warm up, then the middle third against the last. Under
  # AddressSanitizer resident memory swings by a tenth from one minute to the next and
  # its allocator settles over the first few hundred plays (while the heap it serves
  # stays flat to the kilobyte), so short averages soon after the start mistake the
  # settling for growth; a leak shows here as a rise, and in the live heap at once.
  warm=$(( samples / 3 ))
  span=$(( (samples - warm) / 2 ))
  early=$(awk -v w="$warm" -v n="$span" 'NR > w && NR <= w + n { sum += $2 } END { printf "%d", sum / n }' "$rss")
  late=$(awk -v n="$span" -v all="$samples" 'NR > all - n { sum += $2 } END { printf "%d", sum / n }' "$rss")
  range="minutes $((warm + 1))-$((warm + span)) $early kB on average, the last $span minutes $late kB"
  if awk -v a="$early" -v b="$late" 'BEGIN { exit !(b <= a * 1.10 && b >= a * 0.90) }'; then
    echo "resident memory flat: $range"
  else
    reasons+=("resident memory moved by more than 10%: $range")
  fi
else
  reasons+=("fewer than three minutes of samples")
fi
plays=$(wc -l <"$table")
checked=$(awk '{ n += $12 } END { print n + 0 }' "$judged")
differing=$(awk '{ n += $13 } END { print n + 0 }' "$judged")
heapChecked=$(awk '{ n += $15 } END { print n + 0 }' "$judged")
heapMoved=$(awk '{ n += $14 } END { print n + 0 }' "$judged")
if [ "$checked" -lt 2 ]; then
  reasons+=("no level visited twice (a longer run or fewer levels)")
else
  if [ "$differing" -eq 0 ]; then
    echo "live objects back to each level's baseline at every one of $checked later play starts (of $plays)"
  else
    reasons+=("$differing of $checked later play starts away from their level's baseline of live objects")
  fi
  if [ "$heapMoved" -eq 0 ]; then
    echo "live heap within 1% of each level's baseline at every one of $heapChecked later first plays"
  else
    reasons+=("$heapMoved of $heapChecked later first plays started more than 1% away from their level's live heap")
  fi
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
