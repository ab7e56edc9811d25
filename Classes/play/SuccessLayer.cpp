/*
 * Turns a won level into stars, coins and a stored record, then plays the animations that show
 * them. init reads score, jewels and award coins from the level in play, settles the whole win,
 * and only then builds numbers, buttons and jewel flights. mPayout is final from the start,
 * whereas mCoinCount begins at the award coins and climbs as each colour's flight lands. The
 * colour index 0 to 4 ties together the jewel counts, the socket positions, the bends, the images
 * and the arrival handlers, so their orders must agree.
 */
#include "play/SuccessLayer.h"
#include "platform/core/LabelTTF.h"
#include "common/Wording.h"

#include "common/NodeCreation.h"
#include "common/DesignCanvas.h"
#include "common/ScreenNavigator.h"
#include "play/LevelInPlay.h"
#include "play/ResultScreen.h"
#include "chain/AnimManager.h"
#include "level/CustomLevel.h"
#include "records/CustomRecords.h"
#include "records/DBUtil.h"
#include "progress/DDConfig.h"
#include "progress/WinJournal.h"
#include "common/GameRes.h"
#include "common/GameUtils.h"
#include "records/LevelItem.h"
#include "chain/ShadowSprite.h"
#include "ui/TransparentButton.h"
#include "common/Tally.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextureCache.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Each colour's socket on the panel; its count sits below it, and its jewels fly from it.
constexpr float kJewelX[SuccessLayer::kJewelColours] = { 93, 141, 192, 242, 294 };
constexpr float kJewelSocketY = 139;
constexpr float kJewelCountY = 103;
// The left three colours swing out one way on their way to the coin tag, the right two
// the other, so no flight crosses another.
constexpr float kJewelBend[SuccessLayer::kJewelColours] = { -20, -20, -20, 20, 20 };
constexpr int kJewelTrail = 10;
constexpr uint8_t kJewelTrailOpacity = 60;
// The first flight leaves after 0.7 seconds and each further one 0.3 seconds later, so they leave
// at 0.7, 1.0, 1.3 and so on.
constexpr float kFirstFlightDelay = 0.7f;
constexpr float kFlightDelayStep = 0.3f;
constexpr plat::Point kCoinTag { 143, 235 };
constexpr plat::Point kCoinCounter { 180, 235 };
// The counter runs from x 180 to the coin plate's rim.
constexpr float kCoinCounterScale = 0.7f;
constexpr float kCoinCounterWidth = 110;

// The sockets stand at x 130, 240 and 350, which centres the row on the panel's x of 240.
constexpr float kStarY = 660;
constexpr float kStarX0 = 130;
constexpr float kStarStep = 110;
constexpr float kStarDropStart = 0.5f;
// Serves both as the length of a drop and as the gap between two starts, so one star lands just as
// the next begins: starts at 0.5, 1.0 and 1.5 seconds.
constexpr float kStarDropTime = 0.5f;
constexpr int kStarZ = 10;

} // namespace

SuccessLayer* SuccessLayer::create()
{
    return initAndAutorelease(new SuccessLayer(), &SuccessLayer::init);
}

// The score gives at most one star and the jewels at most two, so the result stays within 0 to 3.
// On level 12 a score of 10000 with 7 jewels gives 1 + 1 = 2 stars; on level 9 a score of 4999
// with 10 jewels gives 0 + 2 = 2.
int SuccessLayer::computeStars(int level, int score, int jewels)
{
    int stars = score >= starScore(level) ? 1 : 0;
    // The higher threshold is tested first, since ten jewels would also pass the test for five.
    if (jewels >= kStarManyJewels) {
        stars += 2;
    } else if (jewels >= kStarJewels) {
        stars += 1;
    }
    return stars;
}

// Takes its numbers from the same starScore and jewel constants that computeStars tests, so the
// promise and the award change together.
std::string SuccessLayer::starsNeedText(int level)
{
    const std::string points = Wording::grouped(starScore(level));
    const std::string few = std::to_string(kStarJewels), many = std::to_string(kStarManyJewels);
    if (Wording::chinese()) {
        return "星星：" + points + " 分 · " + few + " 颗宝石 · " + many + " 颗宝石";
    }
    return "Stars: " + points + " points \u00b7 " + few + " jewels \u00b7 " + many + " jewels";
}

std::string SuccessLayer::starsNeedShortText(int level)
{
    const std::string points = Wording::grouped(starScore(level));
    const std::string jewels = std::to_string(kStarJewels) + " / " + std::to_string(kStarManyJewels);
    return Wording::chinese() ? "星星：" + points + " 分 · " + jewels + " 颗宝石"
                              : "Stars: " + points + " pts \u00b7 " + jewels + " jewels";
}

// The sum is made in 64 bits, so doubling a huge jewel count cannot overflow before clampTally
// sees it. With 30 award coins and 5 jewels it gives 30 + 2 * 5 = 40.
int SuccessLayer::computeCoins(int awardCoins, int jewels)
{
    return clampTally(static_cast<int64_t>(awardCoins) + static_cast<int64_t>(kCoinsPerJewel) * jewels);
}

bool SuccessLayer::init()
{
    const LevelInPlay* scene = initResultScreen("SuccessLayer", IMG_success_bg);
    if (!scene) {
        return false;
    }
    mBackground->setPosition(240, 427);
    addChild(mBackground.get());

    const int score = scene->getScore();
    int jewels = 0;
    // The counts are copied into mJewels because the number row, the flights and the arrivals use
    // them later. Their sum decides both the stars and the payout.
    for (int colour = 0; colour < kJewelColours; ++colour) {
        mJewels[colour] = scene->getJewelsOfColour(colour);
        jewels = addTally(jewels, mJewels[colour]);
    }
    // The counter starts from the award coins alone; the jewels' share is added as the flights
    // land.
    mCoinCount = scene->getAwardCoin();
    // A player's own level is theirs to make easy: it pays no coins and unlocks nothing.
    const CustomLevel* custom = mLevel == CustomLevel::kLevel ? CustomLevel::current() : nullptr;
    mPayout = custom ? 0 : computeCoins(mCoinCount, jewels);
    DDConfig* config = DDConfig::shareConfig();
    // Comes before the win is settled below, so the config already holds the new coins when the
    // win is stored. For a player's own level the amount is 0.
    config->addCoins(mPayout);

    // A player's level asks the score of the level of ours it plays like.
    const int pace = CustomLevel::playedAs(mLevel);
    // Stars and the hint line both use `pace`, so they quote the same score, while the title and
    // the record go by mLevel.
    mStars = computeStars(pace, score, jewels);
    addStars();
    // Above the sockets, what each star asks for, so a player knows what to chase.
    if (plat::LabelTTF* need = plat::LabelTTF::create(starsNeedText(pace), "AppleGothic", 17, { 440, 30 },
            plat::TextAlignment::Center, plat::VerticalTextAlignment::Center)) {
        need->setColor({ 255, 236, 170 });
        need->setPosition(240, kStarY + 62);
        addChild(need, 0, kStarsNeedTag);
    }

    mBackground->addChild(ResultScreen::levelTitle(mLevel, { 224, 386 }));
    mBackground->addChild(ResultScreen::resultNumber(score, 0.6f, { 0.5f, 0.5f }, { 111, 300 }, kScoreBoxWidth));
    // The coins, the record and the unlock are stored at once and as one: a game killed
    // before its next trip to the background, or in the middle, keeps the whole win.
    if (custom) {
        mShownBest = CustomRecords::recordWin(custom->key(), custom->name(), score, mStars).bestScore;
    } else {
        const DBUtil::LevelWin win = WinJournal::settle(mLevel, score, mStars);
        // This is the best from before the win. A level without a record shows 0.
        mShownBest = win.found ? win.bestScore : 0;
    }
    // Has to follow the recording above, as it is meant to hold the record after the win. With an
    // old best of 8000 and a score of 9500, mShownBest is 8000 while this record's best is 9500.
    mRecord = ResultScreen::readRecord(mLevel);
    mBackground->addChild(ResultScreen::resultNumber(mShownBest, 0.6f, { 0.5f, 0.5f }, { 273, 300 }, kScoreBoxWidth));

    for (int colour = 0; colour < kJewelColours; ++colour) {
        mBackground->addChild(ResultScreen::resultNumber(
            mJewels[colour], 0.4f, { 0.5f, 0.5f }, { kJewelX[colour], kJewelCountY }));
    }

    struct ButtonPlace {
        const char* image;
        float scale;
        plat::Point at;
        void (SuccessLayer::*handler)();
    };
    // These points are in the panel's coordinates. The handlers inherited from ResultScreen
    // convert to SuccessLayer member pointers, so one table can hold them beside nextBtnClicked.
    const ButtonPlace buttons[] = {
        { "btn_level.png", 0.8f, { 62, 27 }, &SuccessLayer::menuBtnClicked },
        { "btn_replay.png", 0.8f, { 150, 7 }, &SuccessLayer::replayBtnClicked },
        { "btn_next.png", 0.8f, { 337, 27 }, &SuccessLayer::nextBtnClicked },
        { ResultScreen::kRankButton, 1.0f, { 247, 7 }, &SuccessLayer::leaderboardBtnClicked },
    };
    for (const ButtonPlace& place : buttons) {
        if (TransparentButton* button = ResultScreen::resultButton(place.image, place.scale, place.at)) {
            button->setOnClickListener(this, place.handler);
            mBackground->addChild(button);
        }
    }

    if (plat::Sprite* tag = plat::Sprite::create("coin_tag.png")) {
        tag->setPosition(kCoinTag);
        mBackground->addChild(tag);
    }
    // The tag is how updateCoinLabel finds the counter again, as no member points to it.
    if (plat::LabelAtlas* counter = ResultScreen::resultNumber(
            mCoinCount, kCoinCounterScale, { 0, 0.5f }, kCoinCounter, kCoinCounterWidth)) {
        mBackground->addChild(counter, 0, kCoinLabelTag);
    }
    // Must come after the counter is added: a flight that cannot be made updates the label at
    // once.
    addJewelFlights();

    GameUtils::hideBannerAd();
    // Only even levels ask for the advertisement: level 4 does, level 5 does not.
    if (mLevel % 2 == 0) {
        plat::log(
            plat::Priority::Info, "[SuccessLayer] level %d: interstitial advertisement asked for", mLevel);
        GameUtils::showInterstitial();
    }
    prefetchNextScreens();
    return true;
}

void SuccessLayer::addStars()
{
    // All three sockets are drawn whatever was won, so the stars not earned stay visible as gray
    // ones.
    for (int i = 0; i < 3; ++i) {
        if (plat::Sprite* socket = plat::Sprite::create("gray_star.png")) {
            socket->setPosition(kStarX0 + kStarStep * static_cast<float>(i), kStarY);
            addChild(socket);
        }
    }
    for (int i = 0; i < mStars; ++i) {
        plat::Sprite* star = plat::Sprite::create("award_star.png");
        if (!star) {
            continue;
        }
        // Each star starts in the middle at double size and shrinks while it moves to its socket.
        // The third one waits 1.5 seconds and reaches x 350 at 2.0 seconds.
        star->setPosition(240, kStarY);
        star->setScale(2);
        // Hidden until its delay is over; otherwise the waiting stars would lie in a pile in the
        // middle.
        star->setVisible(false);
        addChild(star, kStarZ);
        // The stars drop in one after another, each with its own bang.
        star->runAction(plat::Sequence::create({
            plat::DelayTime::create(kStarDropStart + kStarDropTime * static_cast<float>(i)),
            plat::CallFuncN::create([](plat::Node* node) { showNode(node); }),
            plat::Spawn::create({ plat::ScaleTo::create(kStarDropTime, 1),
                plat::MoveTo::create(
                    kStarDropTime, { kStarX0 + kStarStep * static_cast<float>(i), kStarY }) }),
            plat::CallFunc::create([] { playSound(); }),
        }));
    }
}

// Sends one flight for each colour that has jewels, not one for each jewel. The coins of a colour
// are added to the counter when its flight lands.
void SuccessLayer::addJewelFlights()
{
    using Arrival = void (SuccessLayer::*)(plat::Node*);
    static constexpr Arrival kArrivals[kJewelColours] = {
        &SuccessLayer::redIncrease,
        &SuccessLayer::yellowIncrease,
        &SuccessLayer::blueIncrease,
        &SuccessLayer::greenIncrease,
        &SuccessLayer::purpleIncrease,
    };
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    float delay = kFirstFlightDelay;
    for (int colour = 0; colour < kJewelColours; ++colour) {
        // An empty colour is skipped without moving `delay` on, so it leaves no gap: with counts
        // 3, 0, 2, 0, 0 the first colour leaves at 0.7 seconds and the third at 1.0.
        if (mJewels[colour] <= 0) {
            continue;
        }
        const plat::Point from { kJewelX[colour], kJewelSocketY };
        ShadowSprite* flight = ShadowSprite::createShadowSprite(
            cache->addImage(kJewelImageNames[colour]), kJewelTrail, from, kJewelTrailOpacity);
        if (!flight || !flight->getHead()) {
            // Without its flight the colour's coins still reach the counter.
            mCoinCount = addTally(mCoinCount, kCoinsPerJewel * mJewels[colour]);
            updateCoinLabel();
            continue;
        }
        mBackground->addChild(flight);
        const Arrival arrival = kArrivals[colour];
        // The action runs on the head, which the trail follows. Its last step captures `this`, so
        // a flight must not outlive the layer; it hangs beneath mBackground for that time.
        flight->getHead()->runAction(plat::Sequence::create({
            plat::DelayTime::create(delay),
            AnimManager::bezierMoveAnimation(from, kCoinTag, kJewelBend[colour]),
            plat::CallFuncN::create([this, arrival](plat::Node* node) { (this->*arrival)(node); }),
        }));
        delay += kFlightDelayStep;
    }
}

void SuccessLayer::redIncrease(plat::Node* node)
{
    jewelArrived(0, node);
}

void SuccessLayer::yellowIncrease(plat::Node* node)
{
    jewelArrived(1, node);
}

void SuccessLayer::blueIncrease(plat::Node* node)
{
    jewelArrived(2, node);
}

void SuccessLayer::greenIncrease(plat::Node* node)
{
    jewelArrived(3, node);
}

void SuccessLayer::purpleIncrease(plat::Node* node)
{
    jewelArrived(4, node);
}

// Adds the whole share of one colour. Starting from 30 award coins, counts of 3, 0, 2, 0, 0 take
// the counter to 36 and then to 40, the same sum that computeCoins makes. `colour` indexes
// mJewels, so it must lie within 0 to 4.
void SuccessLayer::jewelArrived(int colour, plat::Node* node)
{
    // The head sits in its trail's batch; the trail goes as a whole once the head lands.
    plat::RefPtr<plat::Node> keep(node);
    // Climbs to the nearest ShadowSprite above the head, however many nodes lie between. The
    // reference taken above keeps the head alive if ending the trail releases it while its own
    // action is still calling here. A null node ends no trail, but its coins still count.
    for (plat::Node* up = node ? node->getParent() : nullptr; up; up = up->getParent()) {
        if (auto* trail = dynamic_cast<ShadowSprite*>(up)) {
            trail->shadowEnd();
            break;
        }
    }
    DDConfig::shareConfig()->playEffect("sounds/award_coin.mp3");
    mCoinCount = addTally(mCoinCount, kCoinsPerJewel * mJewels[colour]);
    updateCoinLabel();
}

void SuccessLayer::updateCoinLabel()
{
    // The cast yields null when the counter was never made, and then mCoinCount alone carries the
    // sum.
    if (auto* counter = dynamic_cast<plat::LabelAtlas*>(mBackground->getChildByTag(kCoinLabelTag))) {
        counter->setString(std::to_string(mCoinCount));
        // Fitted again after each change, because a sum that gains a digit gets wider. The full
        // scale is passed in each time, not the label's present one.
        fitToWidth(counter, kCoinCounterScale, kCoinCounterWidth);
    }
}

void SuccessLayer::showNode(plat::Node* node)
{
    if (node) {
        node->setVisible(true);
    }
}

void SuccessLayer::playSound()
{
    DDConfig::shareConfig()->playEffect("sounds/star_bomb.mp3");
}

void SuccessLayer::nextBtnClicked()
{
    ResultScreen::playClick();
    if (mLevel == CustomLevel::kLevel) {
        // A level of the player's own has no next one: back to their list.
        screens().show(screens().listOf(mLevel));
        return;
    }
    // Past kLastLevel there is nothing to play: after level 99 comes 100, but after 100 the menu
    // opens.
    const int next = mLevel + 1;
    // The next level opens even when its record could not be made: its file decides.
    screens().show(next > kLastLevel ? screens().menu() : screens().game(next));
}

// `coinCounter` is the running value, so a dump taken while jewels are still flying shows less
// than it will after they land; the other fields are fixed once init is done.
Json::Value SuccessLayer::dump() const
{
    Json::Value out(Json::objectValue);
    out["screen"] = "success";
    out["stars"] = mStars;
    out["payout"] = mPayout;
    out["coinCounter"] = mCoinCount;
    out["shownBest"] = mShownBest;
    out["record"] = mRecord;
    return out;
}
