#!/bin/sh
# Every screen and panel of the game in both languages, at 1x and 2x
# (NAME-LANG.png, NAME-LANG@2x.png):
#   screens.sh GAME OUTDIR
# Each picture is its own headless run from a player folder that has won levels 1 and 2
# (the autoplayer, seed 3), driven by touches at design points as a player would.
set -eu
game=$1
mkdir -p "$2"
out=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" --headless --mute --autoplay --level 1 --seed 3 --data-dir "$work/base" >/dev/null 2>&1
"$game" --headless --mute --autoplay --level 2 --seed 3 --data-dir "$work/base" >/dev/null 2>&1
# "My levels" holds five of ours as a player shares them (each background named from the
# resources) and a file that cannot be played.
levels="$work/base/files/levels"
mkdir -p "$levels"
for n in 1 12 37 64 100; do
    sed "s#\"game_bg\": \"game_bg.jpg\"#\"game_bg\": \"all_test_level/lv$n/game_bg.jpg\"#" \
        "$(dirname "$game")/Resources/all_test_level/lv$n/test_$n.json" > "$levels/level $n.json"
done
printf '{ "points": ' > "$levels/broken.json"

# name, frames, extra options, touches ("FRAME X Y" taps, ';' between them)
screens='
loading|1||
menu|240||
menu-leaderboard|240||200 120 130
level-table|290||200 240 490
my-levels|300||200 240 490;260 372 819
shop-buy|300||200 420 784
shop-upgrade|330||200 420 784;260 240 723
shop-offers|330||200 420 784;260 445 810
tips-start|100|--level 12|
tips-survive|100|--level 2|
play|400|--level 12|
pause|440|--level 12|400 450 822
pause-leaderboard|480|--level 12|400 450 822;440 240 347
'

run() {
    name=$1 frames=$2 options=$3 taps=$4 lang=$5 scale=$6
    suffix=""
    [ "$scale" = 2 ] && suffix="@2x"
    dir="$work/$name-$lang-$scale"
    cp -r "$work/base" "$dir"
    : > "$dir.txt"
    echo "$taps" | tr ';' '\n' | while read -r frame x y; do
        [ -n "$frame" ] || continue
        echo "$frame touch-begin $x $y" >> "$dir.txt"
        echo "$((frame + 2)) touch-end $x $y" >> "$dir.txt"
    done
    # shellcheck disable=SC2086
    "$game" --headless --mute --lang "$lang" --scale "$scale" --seed 3 --data-dir "$dir" $options \
        --script "$dir.txt" --frames "$frames" --screenshot "$out/$name-$lang$suffix.png" >/dev/null 2>&1
}

echo "$screens" | while IFS='|' read -r name frames options taps; do
    [ -n "$name" ] || continue
    for lang in en zh; do
        for scale in 1 2; do
            run "$name" "$frames" "$options" "$taps" "$lang" "$scale" &
        done
    done
    wait
done
echo "screens: $(ls "$out" | wc -l) pictures in $out"
