// The campaign file as the campaign picture reads it: per skill and level the players that
// reached it, what they won at the first try and within the tries, walls, stars, coins.
#include "CampaignFigures.h"

#include <gtest/gtest.h>

// Feeds a small campaign text through parseCampaignFigures and checks the totals it keeps for each
// skill and level, then checks that text of the wrong form is refused with an error. Two players
// of skill 3 share level 1, so their runs must add up there, while just one of them has a level 2.
TEST(CampaignFigures, ReadsEachLevelOverThePlayersAndRefusesWhatIsNoCampaign)
{
    const std::string text = R"({ "attempts": 5, "firstSeed": 1001, "seeds": 2, "campaigns": [
        { "skill": 3, "seed": 1001, "levels": [
            { "level": 1, "attempts": 1, "won": true, "wall": false, "firstTryWon": true, "stars": 1,
              "seconds": 20, "coinsAfter": 230 },
            { "level": 2, "attempts": 5, "won": false, "wall": true, "firstTryWon": false, "stars": 0,
              "seconds": 12, "coinsAfter": 30 } ] },
        { "skill": 3, "seed": 1002, "levels": [
            { "level": 1, "attempts": 2, "won": true, "wall": false, "firstTryWon": false, "stars": 2,
              "seconds": 40, "coinsAfter": 210 },
            { "level": 101, "attempts": 1, "won": true } ] },
        { "skill": 9, "levels": [ { "level": 1, "attempts": 1, "won": true } ] } ] })";
    levels::CampaignFigures figures;
    std::string error;
    ASSERT_TRUE(levels::parseCampaignFigures(text, figures, error)) << error;
    EXPECT_EQ(figures.attempts, 5);
    EXPECT_EQ(figures.firstSeed, 1001);
    EXPECT_EQ(figures.seeds, 2);
    // The text also holds a run of skill 9, which must be dropped, so skill 3 is the one entry
    // left.
    ASSERT_EQ(figures.bySkill.size(), 1u);
    const levels::CampaignLevel& first = figures.bySkill[3][1];
    EXPECT_EQ(first.players, 2);
    EXPECT_EQ(first.firstTries, 1);
    EXPECT_EQ(first.won, 2);
    // Tries add up over both players: 1 + 2 = 3.
    EXPECT_EQ(first.tries, 3);
    EXPECT_EQ(first.stars, 3);
    EXPECT_EQ(first.coinsAfter, (std::vector<double> { 230, 210 }));
    EXPECT_EQ(first.winSeconds, (std::vector<double> { 20, 40 }));
    const levels::CampaignLevel& second = figures.bySkill[3][2];
    EXPECT_EQ(second.players, 1);
    EXPECT_EQ(second.walls, 1);
    // The lost run has 12 seconds in the text, but only the time of a win counts here.
    EXPECT_TRUE(second.winSeconds.empty());

    // In turn: no JSON at all, a list at the top, no campaigns key, and campaigns that is not a
    // list.
    for (const char* bad : { "", "[1]", "{ \"runs\": [] }", "{ \"campaigns\": 3 }" }) {
        EXPECT_FALSE(levels::parseCampaignFigures(bad, figures, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}
