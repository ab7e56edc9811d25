// "Rate" over a screen: the bar while the host's rater plays, the table and the sentence
// when it ends, the failure in words, and the screen around the panel in use all along.
#include "StoreFixture.h"

#include "app/RatePanel.h"
#include "common/LevelRater.h"
#include "common/Wording.h"
#include "ui/TransparentButton.h"

#include "platform/core/Layer.h"
#include "platform/core/TextureCache.h"

#include <string>

namespace {

// A rater the test drives by hand.
class FakeRater : public LevelRater {
public:
    bool start(const std::string& path, std::string& why) override
    {
        started = path;
        // A refusal leaves the state as it was and hands its words back through `why`, so the
        // panel has a sentence to show without a run having begun.
        if (!refusal.empty()) {
            why = refusal;
            return false;
        }
        mState = State::Running;
        return true;
    }
    State state() const override { return mState; }
    float progress() const override { return share; }
    void cancel() override
    {
        // Counted, because the tests must tell a panel that stops the rating once from one that
        // stops it twice or not at all.
        ++cancels;
        mState = State::Idle;
    }
    Rating result() const override { return rating; }
    std::string error() const override { return failure; }

    State mState = State::Idle;
    float share = 0;
    Rating rating;
    std::string failure;
    std::string refusal;
    std::string started;
    int cancels = 0;
};

// A screen with a button beneath where the panel lies and one beside it.
class Screen : public plat::Layer {
public:
    static Screen* create()
    {
        auto* screen = new Screen();
        screen->init();
        screen->autorelease();
        for (plat::Point at : { RatePanel::kCentre, kBeside }) {
            TransparentButton* button = TransparentButton::createTransparentButton(
                plat::TextureCache::getInstance()->addImage("btn_next.png"), 147);
            button->setPosition(at);
            button->setOnClickListener(screen, at == kBeside ? &Screen::besideClicked : &Screen::beneathClicked);
            screen->addChild(button);
        }
        return screen;
    }
    void besideClicked() { ++beside; }
    void beneathClicked() { ++beneath; }

    static constexpr plat::Point kBeside { 240, 200 };
    int beside = 0;
    int beneath = 0;
};

// The host is set before the screen is shown, so a panel finds it on opening. Host and language
// are both shared by the whole program and are put back after each test.
class Rate : public StoreFixture {
protected:
    void SetUp() override
    {
        StoreFixture::SetUp();
        LevelRater::setHost(&rater);
        screenLayer = Screen::create();
        show(screenLayer);
    }
    void TearDown() override
    {
        LevelRater::setHost(nullptr);
        Wording::setChinese(false);
    }
    RatePanel* open()
    {
        // Order 10 puts the panel above the screen's buttons. The frame afterwards lets it come to
        // life before a test asks what it shows.
        RatePanel* panel = RatePanel::create("/levels/mine.json");
        screenLayer->addChild(panel, 10);
        harness.runFrame();
        return panel;
    }

    FakeRater rater;
    Screen* screenLayer = nullptr;
};

LevelRater::Rating threeSkills()
{
    LevelRater::Rating rating;
    // The figures agree with each other: 4 of 20 runs give 0.2, 13 of 20 give 0.65 and all 20 give
    // 1.0. The times are seconds, so 95 is expected as 01:35 and 71.4 as 01:11. Skills 1, 3 and 5
    // are the ones named Beginner, Middle player and Expert.
    rating.skills = { { 1, 20, 4, 0.2, 95, 0.1 }, { 3, 20, 13, 0.65, 71.4, 0.85 }, { 5, 20, 20, 1.0, 48, 1.5 } };
    rating.place = LevelRater::Place::Near;
    rating.nearLevel = 40;
    return rating;
}

} // namespace

TEST_F(Rate, ShowsProgressThenTheRatingWhileTheScreenStaysInUse)
{
    RatePanel* panel = open();
    EXPECT_EQ(rater.started, "/levels/mine.json");
    EXPECT_EQ(panel->getShown(), RatePanel::Shown::Running);
    rater.share = 0.4f;
    harness.runFrame();
    EXPECT_FLOAT_EQ(panel->getBarShare(), 0.4f);
    EXPECT_NE(panel->getText().find("40%"), std::string::npos) << panel->getText();

    // Beside the panel the screen's button works; on the panel the touch is the panel's.
    press(Screen::kBeside);
    press(RatePanel::kCentre);
    EXPECT_EQ(screenLayer->beside, 1);
    EXPECT_EQ(screenLayer->beneath, 0);

    rater.rating = threeSkills();
    rater.mState = LevelRater::State::Finished;
    harness.runFrame();
    EXPECT_EQ(panel->getShown(), RatePanel::Shown::Finished);
    const std::string text = panel->getText();
    for (const char* line : { "Beginner\n20%\n01:35\n0.1", "Middle player\n65%\n01:11\n0.8", "Expert\n100%\n00:48\n1.5",
             "About level 40 of ours.\nEach skill played 20 times." }) {
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
    }
    // A rating that ends by itself must not be cancelled by the panel that shows it.
    EXPECT_EQ(rater.cancels, 0);
}

TEST_F(Rate, SaysInWordsWhyThereIsNoRating)
{
    // The rater refuses the file; it fails later; the host has none at all.
    rater.refusal = "mine.json: path 1 point 40 leaves the playfield";
    EXPECT_EQ(open()->getText(), rater.refusal);

    // With the refusal cleared, start() accepts the file, so this panel gets as far as Running and
    // can then fail later.
    rater.refusal.clear();
    RatePanel* panel = open();
    rater.failure = "the runs could not be started";
    rater.mState = LevelRater::State::Failed;
    harness.runFrame();
    EXPECT_EQ(panel->getShown(), RatePanel::Shown::Failed);
    EXPECT_EQ(panel->getText(), "The rating failed: the runs could not be started");

    // The panel picks its words on opening, so the language is switched first. The file's name
    // stays as it is, and only the rule after it is translated.
    Wording::setChinese(true);
    rater.refusal = "mine.json: path 1 point 40 leaves the playfield";
    EXPECT_EQ(open()->getText(), "mine.json: 路径1 第40点 出了场地");
    LevelRater::setHost(nullptr);
    EXPECT_EQ(open()->getText(), "评估关卡需要桌面版游戏。");
}

TEST_F(Rate, ClosingThePanelStopsTheRating)
{
    RatePanel* panel = open();
    // Closing takes the panel off the screen, which would otherwise destroy it. The extra
    // reference keeps it alive for the check of its parent and is given back afterwards.
    panel->retain();
    const plat::Rect box = panel->getPanelBox();
    press({ box.origin.x + RatePanel::kCloseAt.x, box.origin.y + RatePanel::kCloseAt.y });
    EXPECT_EQ(panel->getParent(), nullptr);
    EXPECT_EQ(rater.cancels, 1);
    panel->release();

    // Rate pressed again: the newer panel has the rating, and the older one goes out of
    // sight without stopping it.
    RatePanel* older = open();
    RatePanel* newer = open();
    EXPECT_FALSE(older->isVisible());
    EXPECT_TRUE(newer->isVisible());
    // The older panel is hidden but still a child of the screen. Its removal must leave the count
    // at 1, since the rating now belongs to the newer one, whose removal brings it to 2.
    older->removeFromParentAndCleanup(true);
    EXPECT_EQ(rater.cancels, 1);
    newer->removeFromParentAndCleanup(true);
    EXPECT_EQ(rater.cancels, 2);

    // A finished rating is not the panel's to stop.
    panel = open();
    rater.rating = threeSkills();
    rater.mState = LevelRater::State::Finished;
    harness.runFrame();
    panel->removeFromParentAndCleanup(true);
    EXPECT_EQ(rater.cancels, 2);
}

TEST(RatePanelWords, PlacesTheLevelInBothLanguages)
{
    LevelRater::Rating rating;
    struct Case {
        LevelRater::Place place;
        const char* english;
        const char* chinese;
    };
    for (const Case& c : { Case { LevelRater::Place::Near, "About level 7 of ours.", "难度约等于我们的第 7 关。" },
             Case { LevelRater::Place::Easiest, "As easy as our first levels.", "和我们最初的几关一样容易。" },
             Case { LevelRater::Place::Hardest, "Harder than any level of ours.", "比我们所有的关卡都难。" } }) {
        rating.place = c.place;
        // Set to 7 in all three cases, though only the sentence for Near may mention it.
        rating.nearLevel = 7;
        Wording::setChinese(false);
        EXPECT_EQ(RatePanel::placeSentence(rating), c.english);
        Wording::setChinese(true);
        EXPECT_EQ(RatePanel::placeSentence(rating), c.chinese);
    }
    Wording::setChinese(false);
}
