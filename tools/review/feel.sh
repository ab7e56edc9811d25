#!/bin/sh
# The frame sequences of how play feels, at 1x and 2x (NAME.png, NAME@2x.png):
#   feel.sh GLIMREVIEW GAME RESOURCES OUTDIR
# glimreview's own sequences of level 18 (aim guide in every colour, a match, a combo of
# four, fog, lightning, pause, back, fire), and the last seconds of a won level played by
# the autoplayer (level 12, seed 3): each picture its own seeded run stopped at its frame.
set -eu
review=$1
game=$2
resources=$3
mkdir -p "$4"
out=$(cd "$4" && pwd)
"$review" feel "$resources" 18 "$out" >/dev/null 2>"$out/glimreview.log" &
"$review" feel "$resources" 18 "$out" 2 >/dev/null 2>"$out/glimreview@2x.log" &
wait

# The frame the level is won in, from a run of the whole level.
data=$(mktemp -d)
"$game" --headless --mute --autoplay --level 12 --seed 3 --data-dir "$data/d" --dump "$data/end.json" >/dev/null 2>&1
last=$(sed -n 's/^  "frame" : \([0-9]*\),*$/\1/p' "$data/end.json")
# From a second before the last ball went to the result panel, every 12 frames.
first=$((last - 300))
frame=$first
while [ "$frame" -le "$last" ]; do
    for scale in 1 2; do
        suffix=""
        [ "$scale" = 2 ] && suffix="@2x"
        name=$(printf 'won-%04d%s.png' $((frame - first)) "$suffix")
        "$game" --headless --mute --autoplay --level 12 --seed 3 --scale "$scale" --data-dir "$data/$frame-$scale" \
            --frames "$frame" --screenshot "$out/$name" >/dev/null 2>&1 &
    done
    frame=$((frame + 12))
done
wait
rm -rf "$data"
echo "$out"
