#pragma once

// How much each level is eased against the pressure curve, found by playing the levels
// with the autoplayer (glimmora --report) and easing those the expert loses: every step
// takes an eighth off the supply and its share of the score goal, and gives the chain
// two more seconds before its hole. Index 0 is level 1.
namespace levels {

inline constexpr int kEase[100] = {
    0, 0, 0, 0, 0, 0, 0, 0, 3, 0, //
    0, 0, 0, 1, 0, 5, 0, 0, 0, 2, //
    4, 0, 4, 0, 3, 0, 4, 0, 0, 0, //
    3, 1, 4, 4, 1, 0, 0, 3, 0, 0, //
    0, 0, 4, 1, 4, 1, 4, 1, 0, 3, //
    1, 0, 4, 0, 0, 0, 4, 0, 4, 0, //
    0, 0, 5, 0, 0, 5, 0, 0, 5, 0, //
    3, 0, 0, 1, 5, 1, 2, 4, 4, 5, //
    1, 0, 0, 0, 0, 1, 4, 4, 2, 5, //
    0, 4, 0, 4, 0, 1, 0, 3, 4, 5, //
};

inline int easeOf(int number)
{
    return number >= 1 && number <= 100 ? kEase[number - 1] : 0;
}

} // namespace levels
