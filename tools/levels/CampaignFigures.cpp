/*
 * Sums up a campaign file by skill and level, so that one entry holds what all players of that
 * skill did there. The file's text comes through the reader the autoplay report uses, and a failed
 * read ends the work before any parsing.
 */
#include "CampaignFigures.h"

#include "AutoplayReport.h"

#include "common/JsonText.h"

#include <json/value.h>


namespace levels {

bool parseCampaignFigures(const std::string& text, CampaignFigures& figures, std::string& error)
{
    Json::Value root;
    if (!parseJsonText(text, root, &error)) {
        return false;
    }
    if (!root.isObject() || !root["campaigns"].isArray()) {
        error = "it lists no campaigns";
        return false;
    }
    // Earlier figures are wiped only after the text has passed as a campaign file, so a failure
    // leaves them as they were.
    figures = {};
    figures.attempts = root["attempts"].asInt();
    figures.firstSeed = root["firstSeed"].isNumeric() ? static_cast<long>(root["firstSeed"].asInt64()) : 0;
    figures.seeds = root["seeds"].asInt();
    for (const Json::Value& campaign : root["campaigns"]) {
        const int skill = campaign["skill"].isInt() ? campaign["skill"].asInt() : 0;
        if (skill < 1 || skill > 5 || !campaign["levels"].isArray()) {
            continue;
        }
        for (const Json::Value& level : campaign["levels"]) {
            const int n = level["level"].isInt() ? level["level"].asInt() : 0;
            if (n < 1 || n > kCampaignLevels) {
                continue;
            }
            CampaignLevel& at = figures.bySkill[skill][static_cast<std::size_t>(n)];
            // Each level entry in the file counts as one player, whether won or lost.
            ++at.players;
            at.firstTries += level["firstTryWon"].asBool() ? 1 : 0;
            const bool won = level["won"].asBool();
            at.won += won ? 1 : 0;
            at.walls += level["wall"].asBool() ? 1 : 0;
            at.tries += level["attempts"].asInt();
            at.stars += level["stars"].asInt();
            at.coinsAfter.push_back(level["coinsAfter"].asDouble());
            // A lost level adds its coins but no time, so the two lists can differ in length and
            // must not be paired by index.
            if (won) {
                at.winSeconds.push_back(level["seconds"].asDouble());
            }
        }
    }
    return true;
}

bool readCampaignFigures(const std::string& path, CampaignFigures& figures, std::string& error)
{
    std::string text;
    return readReportText(path, text, error) && parseCampaignFigures(text, figures, error);
}

} // namespace levels
