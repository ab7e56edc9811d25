#pragma once

#include <string>

// The level rules' words in the game's language. The rules speak English wherever they
// are checked (the level tools, the log, a refused file); a Chinese player reads them in
// Chinese, composed as Chinese, with the same paths, points and figures.
class RuleWords {
public:
    static std::string inLanguage(const std::string& words);
    static std::string chinese(const std::string& words);
};
