#pragma once

#include <string>

// The texts a player reads that are made at run time, in the game's language: numbers
// grouped as the language writes them, and words that agree with their numbers
// ("1 jewel", "2 jewels"). Chinese is composed as Chinese, never as English with its
// words swapped.
class Wording {
public:
    // Whether the game speaks Chinese (the device language, as GameRes chose it).
    static bool chinese();
    static void setChinese(bool chinese);

    // `english` or `chinese` by the game's language.
    static const char* pick(const char* english, const char* chinese);
    // 1234567 as "1,234,567" (both languages group by thousands in play).
    static std::string grouped(long long value);
    // "1 jewel" / "3 jewels", "1 second" / "3 seconds": `one` after 1, `many` otherwise.
    static std::string counted(long long value, const char* one, const char* many);
};
