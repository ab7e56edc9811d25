#!/bin/sh
# Plays the two sessions headless and saves a picture at each step, for a person to look
# at: shots.sh BUILD_DIR OUT_DIR [en|zh]. Each picture is its own seeded run that stops
# at that frame, so the runs go side by side. shots.sh BUILD_DIR OUT_DIR LANG 2 draws
# them on a canvas twice the design size, as a 2x window shows them.
set -eu
build=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
lang=${3:-en}
scale=${4:-1}
here=$(cd "$(dirname "$0")" && pwd)
game="$build/glimmora"

# A player who bought pause props and upgraded them: the data folder's preferences.
seed_props() {
    mkdir -p "$1/files"
    cat >"$1/files/UserDefault.json" <<'JSON'
{ "kPerference_coin": 200, "kPerference_music": true, "kPerference_sound": true,
  "kPerference_pause_prop": 20, "kPerference_pause_level": 4 }
JSON
}

# shot SESSION FRAME NAME
shot() {
    data="$out/data-$1-$2"
    rm -rf "$data"
    if [ "$1" = win ]; then
        seed_props "$data"
        level="--level 2"
    else
        level=""
    fi
    # shellcheck disable=SC2086 # $level is one option and its value, or nothing
    "$game" --headless --mute --scale "$scale" --lang "$lang" --seed 5 --data-dir "$data" $level --frames "$2" \
        --script "$here/$1.script" --screenshot "$out/$1-$2-$3.png" --dump "$out/$1-$2-$3.json" \
        >"$data.log" 2>&1
    rm -rf "$data" "$data.log"
}

shot lose 1 loading & shot lose 8 menu & shot lose 30 level-table & shot lose 170 start-tips &
shot lose 330 play & shot lose 420 pause & shot lose 480 resumed & shot lose 2914 fail-tips &
wait
shot lose 3154 fail-screen & shot lose 3204 upgrade-shop & shot lose 3244 fail-screen-again &
shot lose 3314 table-shop & shot lose 3414 menu-shop & shot lose 3444 menu-again &
shot win 500 pause-prop & shot win 3150 success-screen & shot win 3250 next-level-tips &
shot win 3420 next-level-paused & shot win 3460 level-table &
wait
ls "$out"
