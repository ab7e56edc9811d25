#pragma once

// How much each level is eased against the pressure curve, found by playing the levels
// with the autoplayer (glimmora --report, then glimlevelgen tune, which proposes these
// steps): a level the expert wins in fewer than four seeds of five gets a step more;
// where the middle player's five levels fall too steeply from the five before, a level it
// mostly loses gets a step more, and where they rise above the falling curve, a level
// both players always win gets a step less. A level that asks for jewels beside a clock
// is the exception: easing leaves a short chain of lone balls that makes no combo, so
// there a step less helps the middle player. Every step takes an eighth off the score and
// jewel goals and off a clock that stands alone (half as much off a clock beside another
// goal; a lone chain's clock stays a minute at least), and gives the chain two more
// seconds before its hole. On two and three chains it also takes an eighth off the supply
// (at most three quarters; half where jewels are asked for, none for jewels of one
// colour); a lone chain's supply is the length of its level, so there a step takes only a
// tenth (at most half). A step below zero asks for more. Index 0 is level 1.
namespace levels {

inline constexpr int kEase[100] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 3, 0, 0, 0, //
    0, 0, 4, 0, 0, 0, 0, 0, 1, 1, //
    0, -2, 1, -3, 0, -2, 0, -3, 0, 0, //
    2, 0, 4, 0, 0, 0, 3, 1, 2, 3, //
    -4, -1, 8, 0, -1, 0, 5, -3, 0, -2, //
    2, 4, 2, 1, 0, 0, 10, 0, 1, 4, //
    2, 0, 5, 0, 1, 0, 10, 1, 4, 9, //
    0, 0, 5, -3, -6, -1, 5, 5, 0, 0, //
};

inline int easeOf(int number)
{
    return number >= 1 && number <= 100 ? kEase[number - 1] : 0;
}

} // namespace levels
