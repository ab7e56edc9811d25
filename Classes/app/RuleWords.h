#pragma once

#include <string>

// The level rules' words in the game's language. The rules speak English wherever they
// are checked (the level tools, the log, a refused file); a Chinese player reads them in
// Chinese, composed as Chinese, with the same paths, points and figures.
class RuleWords {
public:
    static std::string inLanguage(const std::string& words);
    // A refused file's message, "mine.json: <rule>" with perhaps " (and 3 more)" after
    // it: the file's name as it is, the rule and the count in the game's language.
    static std::string refusalInLanguage(const std::string& message);
    static std::string chinese(const std::string& words);
};
