// One player's campaign, fed the results a level's tries would give: what comes next
// (Replay, the next level, the end), the shopping between tries, walls, and the coins
// carried from level to level.
#include "CampaignPlay.h"
#include "CampaignReport.h"

#include "ShopPolicy.h"
#include "progress/DDConfig.h"

#include <gtest/gtest.h>

namespace {

Json::Value tryOf(bool won, int coinsWon, int seconds)
{
    Json::Value run(Json::objectValue);
    run["won"] = won;
    run["decided"] = true;
    run["score"] = won ? 12000 : 3000;
    run["stars"] = won ? 1 : 0;
    run["frames"] = seconds * 60;
    run["shots"] = 20;
    run["shotsIntoSpace"] = 2;
    run["coins"] = coinsWon;
    run["propsUsed"]["pause"] = 1;
    return run;
}

} // namespace

TEST(CampaignPlay, ALostLevelIsTriedAgainAfterShoppingAndBecomesAWallAfterItsAttempts)
{
    DDConfig* config = DDConfig::shareConfig();
    ShopPolicy::emptyStock(*config);
    config->setCoinNum(600);
    CampaignPlay campaign(3, 7, 4, 5, 3);
    campaign.begin(*config);
    ASSERT_EQ(campaign.level(), 4);

    // Level 4: lost, lost (the middle player buys a pause and a back, then has 100
    // coins and buys nothing), lost: a wall, and on to level 5.
    EXPECT_EQ(campaign.tryEnded(tryOf(false, 0, 30), *config), CampaignPlay::Next::Replay);
    EXPECT_EQ(config->getCoinNum(), 100);
    EXPECT_EQ(campaign.tryEnded(tryOf(false, 0, 20), *config), CampaignPlay::Next::Replay);
    EXPECT_EQ(campaign.tryEnded(tryOf(false, 0, 25), *config), CampaignPlay::Next::Level);
    EXPECT_EQ(campaign.level(), 5);
    // Level 5: won at the second try, with 25 coins; the last level ends the campaign.
    EXPECT_EQ(campaign.tryEnded(tryOf(false, 0, 10), *config), CampaignPlay::Next::Replay);
    config->setCoinNum(config->getCoinNum() + 25);
    EXPECT_EQ(campaign.tryEnded(tryOf(true, 25, 40), *config), CampaignPlay::Next::Done);

    const Json::Value result = campaign.result();
    EXPECT_EQ(result["skill"].asInt(), 3);
    EXPECT_EQ(result["seed"].asInt(), 7);
    EXPECT_EQ(result["levelsWon"].asInt(), 1);
    EXPECT_EQ(result["walls"].asInt(), 1);
    EXPECT_EQ(result["tries"].asInt(), 5);
    EXPECT_EQ(result["coinsAtStart"].asInt(), 600);
    EXPECT_EQ(result["coinsAtEnd"].asInt(), 125);
    const Json::Value& wall = result["levels"][0];
    EXPECT_EQ(wall["level"].asInt(), 4);
    EXPECT_TRUE(wall["wall"].asBool());
    EXPECT_EQ(wall["attempts"].asInt(), 3);
    EXPECT_EQ(wall["coinsBefore"].asInt(), 600);
    EXPECT_EQ(wall["coinsAfter"].asInt(), 100);
    EXPECT_EQ(wall["propsBought"]["pause"].asInt(), 1);
    EXPECT_EQ(wall["propsBought"]["back"].asInt(), 1);
    EXPECT_EQ(wall["propsUsed"]["pause"].asInt(), 3);
    EXPECT_DOUBLE_EQ(wall["secondsAllTries"].asDouble(), 75);
    const Json::Value& won = result["levels"][1];
    EXPECT_FALSE(won["firstTryWon"].asBool());
    EXPECT_TRUE(won["won"].asBool());
    EXPECT_EQ(won["stars"].asInt(), 1);
    EXPECT_DOUBLE_EQ(won["seconds"].asDouble(), 40);
    EXPECT_EQ(won["coinsBefore"].asInt(), 100);
    EXPECT_EQ(won["coinsAfter"].asInt(), 125);

    // The summary: both levels in the band 1-10, neither won at the first try.
    const Json::Value summary = CampaignReport::summarise({ result });
    const Json::Value& band = summary["skill 3"]["bands"]["1-10"];
    EXPECT_EQ(band["levels"].asInt(), 2);
    EXPECT_EQ(band["firstTry"]["won"].asInt(), 0);
    EXPECT_EQ(band["won"]["won"].asInt(), 1);
    EXPECT_EQ(band["walls"].asInt(), 1);
    EXPECT_DOUBLE_EQ(band["triesPerLevel"].asDouble(), 2.5);
    EXPECT_DOUBLE_EQ(band["medianWinSeconds"].asDouble(), 40);
}
