#pragma once

#include <vector>

// A chain reduced to what a shot's outcome depends on: each ball's colour, kind and
// path index, tail first. It answers what a ball put in at one place would do: the run
// it makes, and the gaps that then close into combos.
class ChainModel {
public:
    struct Slot {
        int colour = 0;
        int kind = 0;
        int index = 0;
    };

    struct Outcome {
        bool landed = false;
        // Balls of the run through the new ball (0 when fewer than three).
        int removed = 0;
        // Runs and balls taken by gaps that closed afterwards.
        int combos = 0;
        int comboBalls = 0;
        // Length of the same-coloured touching run the new ball stands in when nothing
        // was removed (1 alone, 2 a pair).
        int runAfter = 0;
        // Path index of the front ball after the shot, and its drop (negative: forward).
        int headAfter = 0;
        // Colours of the removed balls, for jewel goals.
        std::vector<int> comboColours;
        // Path index of the balls removed, nearest the end.
        int frontRemoved = -1;
        // Fire prop balls among the removed: each rains meteors on the chains.
        int fires = 0;
    };

    ChainModel() = default;
    ChainModel(std::vector<Slot> slots, int lastPoint)
        : mSlots(std::move(slots))
        , mLastPoint(lastPoint)
    {
    }

    const std::vector<Slot>& slots() const { return mSlots; }

    // Ball `hit` is touched by a ball of `colour`; it goes in on the tail side or the
    // head side, pushing the balls ahead as the chain does. `seeGaps` false stops after
    // the run through the new ball.
    // `after`, when given, receives the chain as the shot leaves it.
    Outcome insert(int hit, bool tailSide, int colour, bool seeGaps, ChainModel* after = nullptr) const;
    // Ball `hit` is taken out (an arrow); the gaps that then close.
    Outcome removeOne(int hit) const;
    // Every ball of `colour` is taken out (magic); the gaps that then close.
    Outcome removeColour(int colour) const;

private:
    // Takes slots [first, last] out, counting the fire prop balls among them.
    static void take(std::vector<Slot>& slots, int first, int last, Outcome& outcome);
    // The touching run of one colour through slot `at`: first and last slot.
    static void runThrough(const std::vector<Slot>& slots, int at, int& first, int& last);
    // Gaps whose edges share a colour pull shut; each meeting that makes three or more
    // is a combo.
    static void closeGaps(std::vector<Slot>& slots, Outcome& outcome);

    std::vector<Slot> mSlots;
    int mLastPoint = 0;
};
