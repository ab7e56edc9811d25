/*
 * Turns the autoplayer's JSON text into tallies for each level and reduces those to win rates.
 * Reading a file and parsing its text are separate steps that one reader joins, so the text reader
 * can serve other kinds of file. Parsing adds a run to its skill's entry for the level, and its
 * time also to a list shared by all skills.
 */
#include "AutoplayReport.h"

#include "common/JsonText.h"

#include "platform/core/FileUtils.h"

#include <json/value.h>

#include <cmath>

namespace levels {

bool parseAutoplayReport(const std::string& text, AutoplayReport& report, std::string& error)
{
    Json::Value root;
    if (!parseJsonText(text, root, &error)) {
        return false;
    }
    if (!root.isObject() || !root["runs"].isArray()) {
        error = "it lists no runs";
        return false;
    }
    // Cleared only once the text has passed as a report, so a failed parse leaves the caller's
    // figures untouched.
    report = {};
    report.firstSeed = root["firstSeed"].isNumeric() ? static_cast<long>(root["firstSeed"].asInt64()) : 0;
    report.seeds = root["seeds"].isNumeric() ? root["seeds"].asInt() : 0;
    report.props = root["props"].isString() ? root["props"].asString() : "stock";
    for (const Json::Value& run : root["runs"]) {
        if (!run.isObject()) {
            continue;
        }
        int level = run["level"].isInt() ? run["level"].asInt() : 0;
        int skill = run["skill"].isInt() ? run["skill"].asInt() : 0;
        if (level < 1 || level > kReportLevels || skill < 1 || skill > 5) {
            continue;
        }
        LevelRuns& runs = report.bySkill[skill][static_cast<size_t>(level)];
        ++runs.runs;
        runs.won += run["won"].isBool() && run["won"].asBool() ? 1 : 0;
        // Sixty frames make a second, so 1830 frames give 30.5. A run without a frame count still
        // adds a 0, which keeps the list at one entry a run.
        double seconds = run["frames"].isNumeric() ? run["frames"].asDouble() / 60 : 0;
        runs.seconds.push_back(seconds);
        report.seconds[static_cast<size_t>(level)].push_back(seconds);
    }
    return true;
}

bool readReportText(const std::string& path, std::string& text, std::string& error)
{
    bool ok = false;
    std::string why;
    const std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path, &ok, plat::FileUtils::kReadLimit, &why);
    if (!ok) {
        error = why.empty() ? "cannot open it" : "cannot open it: " + why;
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool readAutoplayReport(const std::string& path, AutoplayReport& report, std::string& error)
{
    std::string text;
    return readReportText(path, text, error) && parseAutoplayReport(text, report, error);
}

std::vector<int> windowRates(const std::array<LevelRuns, kReportLevels + 1>& levels)
{
    std::vector<int> rates;
    for (int first = 1; first <= kReportLevels; first += kReportWindow) {
        int runs = 0, won = 0;
        for (int l = first; l < first + kReportWindow && l <= kReportLevels; ++l) {
            runs += levels[static_cast<size_t>(l)].runs;
            won += levels[static_cast<size_t>(l)].won;
        }
        // 2 wins in 3 runs give 67. A window without runs still adds its -1, so the rates keep
        // their places.
        rates.push_back(runs ? static_cast<int>(std::lround(100.0 * won / runs)) : -1);
    }
    return rates;
}

} // namespace levels
