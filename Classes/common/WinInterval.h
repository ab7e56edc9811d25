#pragma once

#include <json/value.h>

// A share of runs won with the range it is likely to lie in: Wilson's score interval at
// 90 %, which stays inside 0 to 1 and keeps its width sensible for a handful of runs and
// for shares near 0 or 1, where the plain p ± z·√(p(1−p)/n) does neither.
struct WinInterval {
    static constexpr double kZ90 = 1.6448536;

    int runs = 0;
    int won = 0;
    double rate = 0;
    double low = 0;
    double high = 0;

    static WinInterval of(int won, int runs);
    // {"runs", "won", "winRate", "low", "high"}
    Json::Value toJson() const;
};
