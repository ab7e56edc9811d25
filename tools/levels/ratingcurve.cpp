// glimratingcurve: the curve a rated level is placed on ("about level 40 of ours"), from
// the campaign file our levels were last measured with: each level's share of first
// tries won, at each skill, written into the resource folder.
//
//     glimratingcurve CAMPAIGN.json OUT.json

#include "CampaignFigures.h"

#include "platform/core/OutputFile.h"

#include <json/json.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: glimratingcurve CAMPAIGN.json OUT.json\n");
        return 2;
    }
    levels::CampaignFigures figures;
    std::string error;
    if (!levels::readCampaignFigures(argv[1], figures, error)) {
        std::fprintf(stderr, "glimratingcurve: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    Json::Value curve(Json::objectValue);
    curve["from"] = "the first tries of " + std::to_string(figures.seeds) + " campaigns a skill from seed "
        + std::to_string(figures.firstSeed);
    for (const auto& [skill, perLevel] : figures.bySkill) {
        Json::Value shares(Json::arrayValue);
        for (int level = 1; level <= levels::kCampaignLevels; ++level) {
            const levels::CampaignLevel& at = perLevel[static_cast<std::size_t>(level)];
            if (at.players == 0) {
                // A level no campaign reached ends the curve: it says nothing of it.
                break;
            }
            shares.append(static_cast<double>(at.firstTries) / at.players);
        }
        curve["skill " + std::to_string(skill)] = shares;
    }
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["precision"] = 6;
    if (!plat::OutputFile::writeWhole(argv[2], Json::writeString(writer, curve) + "\n", error)) {
        std::fprintf(stderr, "glimratingcurve: cannot write %s: %s\n", argv[2], error.c_str());
        return 1;
    }
    return 0;
}
