/*
 * Turns the English wording of a level rule into Chinese by matching the whole text against a list
 * of patterns and carrying the captured figures into the Chinese template. Text that matches no
 * pattern comes back as it was. The language setting is looked at by the two entry points that
 * choose a language; the translation beneath them goes ahead whatever the setting is. A refusal
 * message is first split into file name, rule and count, and only the rule goes through the
 * patterns.
 */
#include "app/RuleWords.h"

#include "common/Wording.h"

#include <regex>
#include <utility>
#include <vector>

namespace {

// Each English rule and its Chinese; $1, $2, ... are the figures the rule names.
const std::vector<std::pair<std::regex, const char*>>& rules()
{
    // Compiled on the first call and kept, so later messages do not pay for building the
    // expressions again.
    static const std::vector<std::pair<std::regex, const char*>> table = [] {
        const std::pair<const char*, const char*> rows[] = {
            { "no path", "还没有路径" },
            { "no shooter place", "还没有炮台" },
            { "path (\\d+) point (\\d+) leaves the playfield", "路径$1 第$2点 出了场地" },
            { "path (\\d+) point (\\d+) steps ([0-9.]+) points from the one before.*",
                "路径$1 第$2点 与前一点相距$3（应在0.5到1.5之间）" },
            { "path (\\d+) point (\\d+) is too close to the shooter at \\((-?\\d+), (-?\\d+)\\)",
                "路径$1 第$2点 离($3, $4)的炮台太近" },
            { "path (\\d+) leaves ([0-9.]+) s from the roll-in to its end point \\((\\d+) s at least\\)",
                "路径$1 从滚入到洞口只有$2秒（至少$3秒）" },
            { "path (\\d+) is too short for the roll-in of (\\d+) balls", "路径$1 太短，滚不进$2个球" },
            { "path (\\d+) is too short for an end point", "路径$1 太短，没有洞口" },
            { "path (\\d+) has fewer than 3 control points", "路径$1 不到3个控制点" },
            { "path (\\d+): a hidden stretch runs past the last point", "路径$1 桥下的一段超过了洞口" },
            { "path (\\d+) point (\\d+) meets path (\\d+) point (\\d+) outside a bridge",
                "路径$1 第$2点 与路径$3 第$4点 相交，却不在桥下" },
            { "path (\\d+) is hidden from (\\d+) to (\\d+) without its cover.*", "路径$1 第$2到$3点 被遮住，却没有桥" },
            { "\\.\\.\\. (\\d+) more points meet outside a bridge", "还有$1处在桥外相交" },
            { "(\\d+) goals: a level needs one or two to be unlocked", "$1个目标：关卡要有一到两个目标" },
            { "shooter place \\((-?\\d+), (-?\\d+)\\) is off the canvas", "($1, $2)的炮台在画面外" },
            { "a plate level needs 2 to 4 plates, not (\\d+)", "多炮台关卡要有2到4个炮台，不是$1个" },
            { "ball counts (-?\\d+) / (-?\\d+)", "球数$1 / $2不可用" },
            { "\"game_bg\" .* is none of the game's pictures", "背景不是游戏里的图片" },
            { "no \"game_bg\"", "没有背景" },
            { "\"startzorders\" has (\\d+) entries for (\\d+) paths", "$2条路径却有$1个起始层" },
            { "gametype (-?\\d+) is not 0, 1 or 2", "炮台种类$1不可用" },
            { "shooter image .* is not preloaded.*", "炮台图片不可用" },
            { "goal kind (-?\\d+) is unknown or repeated", "目标种类$1未知或重复" },
            { "goal (-?\\d+) asks for (-?\\d+)", "目标$1要求$2，不可用" },
            { "cover .* at z-order (-?\\d+) \\(covers go at 2 or 3\\)", "桥的层次$1不可用（应为2或3）" },
            { "path (\\d+) starts at level (-?\\d+) \\(1 or 4\\)", "路径$1 起始层$2不可用（应为1或4）" },
        };
        std::vector<std::pair<std::regex, const char*>> out;
        for (const auto& [english, chinese] : rows) {
            // Only the pointer to the Chinese text is copied. It points at a string literal, so it
            // stays valid after `rows` is gone.
            out.emplace_back(std::regex(english), chinese);
        }
        return out;
    }();
    return table;
}

} // namespace

std::string RuleWords::chinese(const std::string& words)
{
    for (const auto& [english, chinese] : rules()) {
        // The pattern must cover the whole text, so the replacement leaves no English around it.
        // Figures may change order: "startzorders" with 3 entries for 2 paths becomes
        // "2条路径却有3个起始层", because that row puts $2 before $1.
        if (std::regex_match(words, english)) {
            return std::regex_replace(words, english, chinese);
        }
    }
    return words;
}

std::string RuleWords::inLanguage(const std::string& words)
{
    return Wording::chinese() ? chinese(words) : words;
}

std::string RuleWords::refusalInLanguage(const std::string& message)
{
    // The first ": " ends the file name. Some rules hold a ": " of their own, as "3 goals: a level
    // needs ..." does, so searching from the end would cut the rule in two.
    const std::size_t colon = message.find(": ");
    if (!Wording::chinese() || colon == std::string::npos) {
        return message;
    }
    static const std::regex more(R"((.*) \(and (\d+) more\))");
    std::string rule = message.substr(colon + 2);
    std::string tail;
    std::smatch found;
    if (std::regex_match(rule, found, more)) {
        // `found` points into `rule`, so the count has to be read before `rule` is overwritten on
        // the next line.
        tail = "（另有" + found[2].str() + "处）";
        rule = found[1].str();
    }
    return message.substr(0, colon + 2) + chinese(rule) + tail;
}
