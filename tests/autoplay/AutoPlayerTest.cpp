// The autoplayer on small levels made for it, headless: it plays through touches, as a
// finger would, and the level decides. A survive clock is met by clearing the field as
// well as by the time, so a player who can clear does not wait for the clock.
#include "GameplayFixture.h"

#include "autoplay/AutoPlayer.h"
#include "playfield/Map.h"

#include <cstdlib>

namespace {

class AutoPlayerTest : public GameplayFixture {
protected:
    // Plays `level` with the goals given until it is decided or `seconds` of play have
    // passed; the autoplayer's report.
    Json::Value play(int skill, long seed, const std::string& goals, int rollIn, int supply, int seconds)
    {
        srand48(seed);
        EXPECT_NE(startLevel(1, goals, rollIn, supply), nullptr);
        AutoPlayer bot(BotSkill::forLevel(skill), static_cast<unsigned long>(seed));
        const long last = kTipsFrames + 60L * seconds;
        for (long frame = 1; frame <= last; ++frame) {
            runFrames(1);
            for (const PlayerInput& input : bot.afterFrame(frame)) {
                switch (input.kind) {
                case PlayerInput::Kind::TouchBegin:
                    mHarness->touchBegin(input.at);
                    break;
                case PlayerInput::Kind::TouchMove:
                    mHarness->touchMove(input.at);
                    break;
                case PlayerInput::Kind::TouchEnd:
                    mHarness->touchEnd(input.at);
                    break;
                case PlayerInput::Kind::Back:
                    mHarness->pressBack();
                    break;
                case PlayerInput::Kind::Close:
                    break;
                }
            }
            if (mScene->getMap()->getSuccess() || mScene->getMap()->getGameOver()) {
                break;
            }
        }
        Json::Value report = bot.report();
        report["success"] = mScene->getMap()->getSuccess();
        return report;
    }
};

TEST_F(AutoPlayerTest, TheExpertClearsAShortSurviveLevelLongBeforeItsClock)
{
    struct Case {
        const char* what;
        int rollIn;
        int supply;
        int seedsToWin; // of five
    };
    const Case cases[] = {
        // Six balls and ten minutes: pairs built and finished within a minute, not
        // shots into space until the clock runs out.
        { "six balls", 3, 3, 4 },
        // One ball: two of its colour shot in take it.
        { "a lone ball", 1, 0, 5 },
    };
    for (const Case& c : cases) {
        int won = 0;
        for (long seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(c.what) + ", seed " + std::to_string(seed));
            const Json::Value run = play(5, seed, R"({"1": 600})", c.rollIn, c.supply, 120);
            if (run["success"].asBool()) {
                ++won;
                EXPECT_LT(run["frames"].asInt(), 60 * 60) << run.toStyledString();
            }
            TearDown();
            SetUp();
        }
        EXPECT_GE(won, c.seedsToWin) << c.what;
    }
}

} // namespace
