#pragma once

// One of the nine props the player can own: its stock, upgrade level and the strength
// that goes with the level. Owned by DDConfig; `type` is its prop index.
class Prop {
public:
    Prop() = default;
    Prop(int type, int count, int level, float value)
        : type(type)
        , count(count)
        , level(level)
        , value(value)
    {
    }

    int type = 0;
    int count = 0;
    int level = 0;
    float value = 0;
};
