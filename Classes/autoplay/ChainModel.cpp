/*
 * Works out on a copy of the chain what a shot does to it, so the chain asked about stays as it
 * was. Slots are ordered tail first with rising path indices, and two neighbours touch when their
 * indices differ by at most kBallSpacing. A query places or removes balls, then lets matching gaps
 * close, and gathers the counts of both stages in one Outcome.
 */
#include "autoplay/ChainModel.h"

#include "common/BallKind.h"
#include "common/Util.h"

#include <algorithm>

// Widens from `at` in both directions until a colour change or a gap stops it, so the result holds
// at least `at` itself. `at` must be a valid slot.
void ChainModel::runThrough(const std::vector<Slot>& slots, int at, int& first, int& last)
{
    const int colour = slots[at].colour;
    first = at;
    while (first > 0 && slots[first].index - slots[first - 1].index <= kBallSpacing
        && slots[first - 1].colour == colour) {
        --first;
    }
    last = at;
    const int n = static_cast<int>(slots.size());
    while (last + 1 < n && slots[last + 1].index - slots[last].index <= kBallSpacing
        && slots[last + 1].colour == colour) {
        ++last;
    }
}

// Both ends are inclusive. Slot numbers from `first` on are stale afterwards, so callers read
// colours and indices before the call.
void ChainModel::take(std::vector<Slot>& slots, int first, int last, Outcome& outcome)
{
    for (int i = first; i <= last; ++i) {
        outcome.fires += slots[i].kind == kFireBall ? 1 : 0;
    }
    slots.erase(slots.begin() + first, slots.begin() + last + 1);
}

// Gives up after 64 passes, leaving any remaining gaps as they are.
void ChainModel::closeGaps(std::vector<Slot>& slots, Outcome& outcome)
{
    // Each pass closes the first gap, tail first, whose edges share a colour; what is
    // left recoils and may open a new matching gap, which the next pass closes.
    for (int guard = 0; guard < 64; ++guard) {
        int gap = -1;
        for (int i = 0; i + 1 < static_cast<int>(slots.size()); ++i) {
            if (slots[i + 1].index - slots[i].index > kBallSpacing
                && slots[i + 1].colour == slots[i].colour) {
                gap = i;
                break;
            }
        }
        if (gap < 0) {
            return;
        }
        // The segment ahead comes back to touch the edge ball.
        int end = gap + 1;
        while (end + 1 < static_cast<int>(slots.size())
            && slots[end + 1].index - slots[end].index <= kBallSpacing) {
            ++end;
        }
        // Only the touching segment moves, packed at exact spacing behind the edge ball; the balls
        // beyond `end` stay, so the gap in front of them widens.
        for (int k = gap + 1; k <= end; ++k) {
            slots[k].index = slots[gap].index + kBallSpacing * (k - gap);
        }
        int first = 0;
        int last = 0;
        runThrough(slots, gap, first, last);
        // Two single balls that meet make a run of 2: they stay joined, and the next pass looks
        // for another gap.
        if (last - first + 1 < 3) {
            continue;
        }
        ++outcome.combos;
        outcome.comboBalls += last - first + 1;
        // One entry per combo, not per ball.
        outcome.comboColours.push_back(slots[gap].colour);
        // A later combo may lie nearer the tail than an earlier removal, so the larger index is
        // kept.
        outcome.frontRemoved = std::max(outcome.frontRemoved, slots[last].index);
        take(slots, first, last, outcome);
    }
}

ChainModel::Outcome ChainModel::insert(int hit, bool tailSide, int colour, bool seeGaps, ChainModel* after) const
{
    Outcome outcome;
    const int n = static_cast<int>(mSlots.size());
    // A bad `hit` returns with `landed` false and leaves `after` untouched.
    if (hit < 0 || hit >= n) {
        return outcome;
    }
    outcome.landed = true;
    std::vector<Slot> slots = mSlots;
    const int p = slots[hit].index;
    // On the tail side the new ball takes the hit ball's own index, and the hit ball is pushed
    // ahead by one spacing.
    const int landing = tailSide ? p : std::min(p + kBallSpacing, mLastPoint);
    const int at = tailSide ? hit : hit + 1;
    // The push, as the chain makes room: forward only through balls that would
    // otherwise overlap.
    int first = -1;
    int room = 0;
    if (tailSide) {
        first = hit;
        room = kBallSpacing;
    } else if (hit + 1 < n) {
        // The next ball must end two spacings ahead of the hit one. If they touch, it moves a full
        // kBallSpacing; with 5 points of slack, 5 less.
        const int d = slots[hit + 1].index - p;
        if (d <= 2 * kBallSpacing - 1) {
            first = hit + 1;
            room = 2 * kBallSpacing - d;
        }
    }
    if (first >= 0) {
        std::vector<int> offsets(n, 0);
        offsets[first] = room;
        for (int j = first + 1; j < n; ++j) {
            // Slack between neighbours absorbs the push: with room 20 and slack 5 the next ball
            // moves 15, and slack of 20 or more stops it. Offsets are gathered first because this
            // needs the indices from before the push.
            const int excess = slots[j].index - slots[j - 1].index - kBallSpacing;
            if (excess >= room) {
                break;
            }
            room -= excess;
            offsets[j] = room;
        }
        for (int j = first; j < n; ++j) {
            slots[j].index = std::min(slots[j].index + offsets[j], mLastPoint);
        }
    }
    slots.insert(slots.begin() + at, Slot { colour, 0, landing });
    int runFirst = 0;
    int runLast = 0;
    runThrough(slots, at, runFirst, runLast);
    const int run = runLast - runFirst + 1;
    if (run >= 3) {
        // The count includes the new ball itself.
        outcome.removed = run;
        outcome.frontRemoved = slots[runLast].index;
        take(slots, runFirst, runLast, outcome);
    } else {
        outcome.runAfter = run;
    }
    if (seeGaps) {
        closeGaps(slots, outcome);
    }
    // Has to be read before the slots are moved into `after`; an empty chain gives 0.
    outcome.headAfter = slots.empty() ? 0 : slots.back().index;
    if (after) {
        *after = ChainModel(std::move(slots), mLastPoint);
    }
    return outcome;
}

ChainModel::Outcome ChainModel::removeOne(int hit) const
{
    Outcome outcome;
    const int n = static_cast<int>(mSlots.size());
    if (hit < 0 || hit >= n) {
        return outcome;
    }
    outcome.landed = true;
    std::vector<Slot> slots = mSlots;
    outcome.removed = 1;
    outcome.frontRemoved = slots[hit].index;
    take(slots, hit, hit, outcome);
    closeGaps(slots, outcome);
    outcome.headAfter = slots.empty() ? 0 : slots.back().index;
    return outcome;
}

ChainModel::Outcome ChainModel::removeColour(int colour) const
{
    Outcome outcome;
    // Set even when no ball has the colour; `removed` then stays 0.
    outcome.landed = true;
    std::vector<Slot> slots;
    for (const Slot& slot : mSlots) {
        if (slot.colour == colour) {
            ++outcome.removed;
            outcome.fires += slot.kind == kFireBall ? 1 : 0;
            outcome.frontRemoved = std::max(outcome.frontRemoved, slot.index);
        } else {
            slots.push_back(slot);
        }
    }
    closeGaps(slots, outcome);
    outcome.headAfter = slots.empty() ? 0 : slots.back().index;
    return outcome;
}
