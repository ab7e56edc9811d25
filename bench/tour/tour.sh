#!/bin/sh
# The memory and frame figures of a tour of the screens (level 100, its shop, replay,
# the failure screen and its shop, the level table, the menu and its shop), in a window
# under Xvfb and headless, silent and then with the music and the sounds playing on
# SDL's dummy sound device (which takes the samples at the real rate, as a sound card
# does): tour.sh BUILD_DIR. Prints the peak resident memory of each run and the
# summary of `--stats`, with the worst frame that changed screens.
set -eu
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    name=$1
    shift
    rm -rf "$work/data"
    mkdir -p "$work/data/files"
    # No fire props: touching the fire button opens the shop.
    echo '{ "kPerference_fire_prop": 0 }' >"$work/data/files/UserDefault.json"
    mode=$1
    sound=$2
    shift 2
    # The display server is outside the measured process: time runs inside xvfb-run.
    "$@" /usr/bin/time -v -o "$work/$name.time" "$build/glimmora" $mode $sound --seed 5 --data-dir "$work/data" \
        --level 100 --frames 1720 --script "$here/tour.script" --stats "$work/$name.stats" >/dev/null 2>&1 || true
    if [ ! -s "$work/$name.time" ]; then
        echo "$name: the run failed"
        return
    fi
    rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$name.time")
    echo "$name: peak RSS $((rss / 1024)) MB"
    grep '^#' "$work/$name.stats" | sed -n '2,$p' | sed "s/^#/$name:/"
    awk -v name="$name" '$5 == "*" { t = $2 + $3; if (t > worst) { worst = t; at = $1 } }
        END { printf "%s: worst frame that changed screens %.2f ms (frame %d)\n", name, worst, at }' \
        "$work/$name.stats"
}

run window "" --mute xvfb-run -a
run headless --headless --mute
run window-sound "" "" env SDL_AUDIODRIVER=dummy xvfb-run -a
run headless-sound --headless "" env SDL_AUDIODRIVER=dummy
