#include "autoplay/AutoPlayer.h"

#include "autoplay/ChainForecast.h"
#include "chain/AnimManager.h"
#include "chain/Chain.h"
#include "level/Task.h"
#include "play/FailLayer.h"
#include "play/InfoLayer.h"
#include "play/GameScene.h"
#include "play/SuccessLayer.h"
#include "playfield/Battery.h"
#include "playfield/FireLayer.h"
#include "playfield/Map.h"
#include "progress/DDConfig.h"

#include "platform/core/Director.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kForecastFrames = 90;
// A prop button cools down for 3 seconds; props are not pressed closer together.
constexpr int kPropSpacingFrames = 200;
// A swap must win by this much to be worth the touch; a plate by more.
constexpr float kSwapMargin = 0.5f;
constexpr float kPlateMargin = 1.0f;
constexpr float kDegreesToRadians = 0.017453292f;

// Whether the goal of `kind` is met, read off the scene without the goal test's log lines.
bool goalMet(const GameScene& scene, const Task& task, int kind)
{
    // Survive is measured against the HUD's clock and counts as unmet while there is no HUD. A
    // kind that is neither survive nor score is taken as a jewel kind and compared with its count.
    const int value = task.getTaskValue(kind);
    if (kind == Task::kSurvive) {
        const InfoLayer* hud = scene.getInfoLayer();
        return hud && hud->getPassedTime() >= static_cast<float>(value);
    }
    if (kind == Task::kScore) {
        return scene.getScore() >= value;
    }
    return scene.getJewelsCount(kind) >= value;
}

// The result screen over the level, if one is up; `stars` gets the stars it shows.
bool onResultScreen(const GameScene& scene, int& stars)
{
    for (const plat::Node* child : scene.getChildren()) {
        if (const auto* success = dynamic_cast<const SuccessLayer*>(child)) {
            stars = success->getStars();
            return true;
        }
        if (dynamic_cast<const FailLayer*>(child)) {
            return true;
        }
    }
    return false;
}

} // namespace

// The skill level is mixed into the seed, so two skills given the same seed stray differently,
// while the same seed and skill repeat the same sequence of errors.
AutoPlayer::AutoPlayer(const BotSkill& skill, unsigned long seed, bool watched)
    : mSkill(skill)
    , mWatched(watched)
    , mRandom(static_cast<std::mt19937::result_type>(seed * 7919u + static_cast<unsigned long>(skill.level)))
{
}

std::vector<PlayerInput> AutoPlayer::afterFrame(long frame)
{
    mLastFrame = frame;
    GameScene* scene = GameScene::mGameScene;
    plat::Director* director = plat::Director::getInstance();
    // While another scene is running, nothing is observed or decided, but input already queued is
    // still delivered below.
    if (scene && director->getRunningScene() == scene && scene->getMap() && scene->getFireLayer()) {
        observe(*scene, frame);
        if (!director->isPaused()) {
            play(*scene, frame);
        } else if (!mClosing && mDue.empty() && frame >= mBusyUntil && scene->getChildByTag(GameScene::kPauseTag)) {
            // Paused by a stray touch: the back key resumes.
            mDue.push_back({ frame + 1, { PlayerInput::Kind::Back, {} } });
            mBusyUntil = frame + 30;
        }
    }
    std::vector<PlayerInput> now;
    // Looks at the front alone, so an entry waits for those queued before it even if its own frame
    // has come. This keeps a touch's begin, move and end in order.
    while (!mDue.empty() && mDue.front().frame <= frame + 1) {
        now.push_back(mDue.front().input);
        mDue.pop_front();
    }
    return now;
}

void AutoPlayer::observe(GameScene& scene, long frame)
{
    const Map& map = *scene.getMap();
    DDConfig* config = DDConfig::shareConfig();
    mLevel = scene.getLevel();
    if (mRemovedAtStart < 0) {
        mRemovedAtStart = AnimManager::removedBallCount();
        mCoinsAtStart = config->getCoinNum();
    }
    mRemoved = AnimManager::removedBallCount() - mRemovedAtStart;
    mCoins = config->getCoinNum() - mCoinsAtStart;
    mScore = scene.getScore();
    const int combo = scene.getComboCount();
    if (combo > mLastCombo) {
        mCombos += combo - mLastCombo;
    }
    mBestCombo = std::max(mBestCombo, combo);
    mLastCombo = combo;
    mJewels = 0;
    for (int c = 0; c < 5; ++c) {
        mJewels += scene.getJewelsOfColour(c);
    }
    if (map.getGameBegin() && mBeganFrame < 0) {
        mBeganFrame = frame;
    }
    if (!mDecided && map.getGameBegin()) {
        for (const Chain* chain : map.getChains()) {
            if (!chain->mBalls.empty() && !Map::isInert(chain)) {
                const int room = chain->getEndPointIndex() - chain->mBalls.back()->mPathIndex;
                mClosest = mClosest < 0 ? room : std::min(mClosest, room);
            }
        }
    }
    if (!mDecided && (scene.isEnding() || map.getSuccess() || map.getGameOver())) {
        mDecided = true;
        mDecidedFrame = frame;
        mWon = map.getSuccess();
    }
    if (onResultScreen(scene, mStars)) {
        if (mResultSeen < 0) {
            mResultSeen = frame;
        }
        const int wait = mWatched ? kResultFramesWatched : kResultFrames;
        if (!mClosing && frame - mResultSeen >= wait) {
            mClosing = true;
            mDue.push_back({ frame + 1, { PlayerInput::Kind::Close, {} } });
        }
    }
}

void AutoPlayer::tap(long frame, const plat::Point& at, int hold)
{
    // The lift comes at least one frame after the touch: a hold of 1 at frame 100 touches at 101
    // and lifts at 102.
    mDue.push_back({ frame + 1, { PlayerInput::Kind::TouchBegin, at } });
    mDue.push_back({ frame + 1 + std::max(hold, 1), { PlayerInput::Kind::TouchEnd, at } });
}

float AutoPlayer::aimNoise()
{
    // A normal distribution needs a deviation above zero, so a perfect aim is handled apart. The
    // clamp cuts off rare wild misses: a deviation of 2.5 degrees strays by 7.5 at most.
    if (mSkill.aimErrorDegrees <= 0) {
        return 0;
    }
    std::normal_distribution<float> error(0.0f, mSkill.aimErrorDegrees);
    return std::clamp(error(mRandom), -3 * mSkill.aimErrorDegrees, 3 * mSkill.aimErrorDegrees);
}

void AutoPlayer::shoot(long frame, const ShotPlanner::Shot& shot, const ShotPlanner::Shooter& shooter)
{
    plat::Point touch = shot.touch;
    const float error = aimNoise();
    if (shooter.type == 2) {
        // The hand slides a little too far or not far enough.
        touch.x = std::round(touch.x + error * 4);
    } else if (error != 0) {
        const plat::Point d = (shot.touch - shot.pivot).normalize();
        const float a = error * kDegreesToRadians;
        const plat::Point turned(d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a));
        plat::Point moved;
        if (ShotPlanner::touchAlong(shooter, shot.pivot, turned, moved)) {
            touch = moved;
        }
    }
    const int hold = std::max(mSkill.holdFrames, 1);
    mDue.push_back({ frame + 1, { PlayerInput::Kind::TouchBegin, touch } });
    // The finger settles where it aims (and the sliding shooter stops at the edges).
    mDue.push_back({ frame + 2, { PlayerInput::Kind::TouchMove, touch } });
    mDue.push_back({ frame + 1 + hold, { PlayerInput::Kind::TouchEnd, touch } });
    mBusyUntil = frame + 3 + hold;
    mReadySince = -1;
    // Counted as the finger lifts (the shooter was ready): a new ball at the address of
    // the old one would hide a shot from a look at the shooter.
    ++mShots;
    if (shot.intoSpace) {
        ++mIntoSpace;
    }
}

bool AutoPlayer::useProp(GameScene& scene, long frame, int danger, bool clearingLoses, const float* jewelWant,
    const std::vector<ChainForecast>& chains)
{
    const Map& map = *scene.getMap();
    DDConfig* config = DDConfig::shareConfig();
    // Magic opens gaps all along the chains, and matching edges close into combos: the
    // expert's way to jewels, when taking one colour would close a gap into a combo of
    // a colour a goal wants.
    if (mSkill.usesShooterProps && map.getCanUseProp() && map.getPropCanShoot()
        && frame - mLastProp >= kPropSpacingFrames && config->getPropCount(kPropMagic) > 0) {
        // A goal of one colour keeps the magic for a combo of that colour.
        float needed = 1;
        for (int c = 0; c < 5; ++c) {
            needed = std::max(needed, jewelWant[c]);
        }
        float best = 0;
        for (int colour = 0; colour < 5; ++colour) {
            float wanted = 0;
            for (const ChainForecast& chain : chains) {
                for (int c : chain.modelAt(0).removeColour(colour).comboColours) {
                    wanted += jewelWant[c];
                }
            }
            best = std::max(best, wanted);
        }
        if (best >= needed) {
            tap(frame, kPropInfos[kPropMagic].hudButton, 1);
            ++mPropsUsed[kPropMagic];
            mLastProp = frame;
            mBusyUntil = frame + 4;
            return true;
        }
    }
    if (mSkill.propDangerPoints <= 0 || !map.getCanUseProp() || danger >= mSkill.propDangerPoints
        || frame - mLastProp < kPropSpacingFrames || map.getFireRaining()) {
        return false;
    }
    bool held = false;
    for (const Chain* chain : map.getChains()) {
        held = held || chain->getNeedBack() || chain->getNeedPause();
    }
    std::vector<int> order;
    if (!held) {
        order = { kPropBack, kPropPause };
    }
    // Meteors take balls at random: they must not take the last ones while a goal
    // other than the clock is open.
    int ballsLeft = 0;
    for (const Chain* chain : map.getChains()) {
        ballsLeft += static_cast<int>(chain->mBalls.size()) + std::max(chain->getLevelTotalBall(), 0);
    }
    if (!clearingLoses || static_cast<float>(ballsLeft) > config->getPropValue(kPropFire) + 4) {
        order.push_back(kPropFire);
    }
    if (mSkill.usesShooterProps && map.getPropCanShoot()) {
        order.push_back(kPropMagic);
        order.push_back(kPropLightning);
    }
    for (int prop : order) {
        if (config->getPropCount(prop) <= 0) {
            continue;
        }
        tap(frame, kPropInfos[prop].hudButton, 1);
        ++mPropsUsed[static_cast<std::size_t>(prop)];
        mLastProp = frame;
        mBusyUntil = frame + 4;
        return true;
    }
    return false;
}

void AutoPlayer::play(GameScene& scene, long frame)
{
    if (mDecided || mClosing || frame < mBusyUntil || !mDue.empty()) {
        return;
    }
    Map& map = *scene.getMap();
    FireLayer& fire = *scene.getFireLayer();
    if (!map.getGameBegin() || map.getGameOver() || map.getSuccess() || scene.getShopOpended() || scene.isEnding()) {
        return;
    }
    const int hold = std::max(mSkill.holdFrames, 1);
    std::vector<ChainForecast> chains;
    int danger = 1 << 30;
    int ballsLeft = 0;
    int ballsToCome = 0;
    for (const Chain* chain : map.getChains()) {
        chains.emplace_back(*chain, mSkill.predictsMotion ? kForecastFrames : 0, mSkill.predictsMotion);
        ballsToCome += std::max(chain->getLevelTotalBall(), 0);
        ballsLeft += chains.back().ballCount() + std::max(chain->getLevelTotalBall(), 0);
        if (!chain->mBalls.empty() && !Map::isInert(chain)) {
            danger = std::min(danger, chains.back().headroom());
        }
    }
    ShotPlanner::Context context;
    const Task* task = map.getTask();
    const int goals = task ? task->getCurTotalTask() : 0;
    auto open = [&](int kind) { return task && (goals & kind) && !goalMet(scene, *task, kind); };
    const bool anyColour = open(Task::kAnyJewels);
    for (int c = 0; c < 5; ++c) {
        context.jewelWant[c] = open(4 << c) ? 3.0f : anyColour ? 1.0f : 0.0f;
    }
    context.scoreWanted = open(Task::kScore) ? 1.0f : 0.0f;
    context.streak = scene.getContinueElCount();
    bool jewelsWanted = false;
    for (const float want : context.jewelWant) {
        jewelsWanted = jewelsWanted || want > 0;
    }
    context.clearingLoses = jewelsWanted || open(Task::kScore);
    context.ballsLeft = ballsLeft;
    context.ballsToCome = ballsToCome;
    if (useProp(scene, frame, danger, context.clearingLoses, context.jewelWant, chains)) {
        return;
    }

    const Ball* cur = fire.getCurBall();
    const bool ready = cur && map.shootAble() && fire.getCanShoot() && map.getPropCanShoot() && !map.getFireRaining();
    if (!ready) {
        mReadySince = -1;
        return;
    }
    if (mReadySince < 0) {
        mReadySince = frame;
    }
    if (frame - mReadySince < mSkill.reactionFrames) {
        return;
    }

    const Battery* battery = fire.getBattery();
    ShotPlanner::Shooter shooter;
    shooter.type = map.getGameType() == 1 || map.getGameType() == 2 ? map.getGameType() : 0;
    shooter.pivot = shooter.type == 2 ? battery->getPosition() : fire.getBatteryPos();
    shooter.barrel = (battery->convertToWorldSpace(cur->getPosition()) - battery->getPosition()).length();
    shooter.rotation = battery->getRotation();
    shooter.halfWidth = battery->getContentSize().width / 2;
    shooter.plates = fire.getPlateRects();

    DDConfig* config = DDConfig::shareConfig();
    context.lightningWidth = config->getPropValue(kPropLightning);
    context.fogDegrees = config->getPropValue(kPropFog);
    context.boomRadius = config->getPropValue(kPropBoom);
    context.meteors = config->getPropValue(kPropFire);
    const ShotPlanner planner(chains, mSkill, context, hold + 1);

    const int kind = cur->getBallState();
    const Ball* next = fire.getNextBall();
    const int nextColour = next ? next->getType() : -1;
    ShotPlanner::Shot best = planner.best(shooter, cur->getType(), kind, nextColour);

    if (mSkill.swaps && kind == kNormalBall && next && next->getBallState() == kNormalBall
        && nextColour != cur->getType()) {
        const ShotPlanner::Shot other = planner.best(shooter, nextColour, kNormalBall, cur->getType());
        if (other.valid && other.value > best.value + kSwapMargin) {
            // The swap button stands on the battery (on its own plate for the plate shooter).
            tap(frame, shooter.type == 2 ? battery->getPosition() : fire.getBatteryPos(), 1);
            mBusyUntil = frame + 4;
            mReadySince = frame - mSkill.reactionFrames + 2;
            return;
        }
    }
    if (mSkill.movesPlates && shooter.type == 1) {
        for (const plat::Rect& plate : shooter.plates) {
            const plat::Point centre(plate.origin.x + plate.size.width / 2, plate.origin.y + plate.size.height / 2);
            if (plate.containsPoint(battery->getPosition())) {
                continue;
            }
            ShotPlanner::Shooter there = shooter;
            there.pivot = centre;
            const ShotPlanner::Shot shot = planner.best(there, cur->getType(), kind, nextColour);
            if (shot.valid && shot.value > best.value + kPlateMargin) {
                tap(frame, centre, 1);
                mBusyUntil = frame + 4;
                mReadySince = frame - mSkill.reactionFrames + 2;
                return;
            }
        }
    }
    if (!best.valid || best.value <= -50) {
        // Nothing to aim at yet (the balls are under a bridge, say), or every shot would
        // lose the level: look again soon.
        mReadySince = frame - mSkill.reactionFrames + 6;
        return;
    }
    shoot(frame, best, shooter);
}

Json::Value AutoPlayer::report() const
{
    Json::Value out(Json::objectValue);
    out["level"] = mLevel;
    out["skill"] = mSkill.level;
    out["won"] = mWon;
    out["decided"] = mDecided;
    out["score"] = mScore;
    out["stars"] = mStars;
    const long began = mBeganFrame < 0 ? 0 : mBeganFrame;
    out["frames"] = static_cast<Json::Int64>(mDecided ? mDecidedFrame - began : mLastFrame - began);
    out["totalFrames"] = static_cast<Json::Int64>(mLastFrame);
    out["shots"] = mShots;
    out["shotsIntoSpace"] = mIntoSpace;
    out["removals"] = static_cast<Json::Int64>(mRemoved);
    out["combos"] = mCombos;
    out["bestCombo"] = mBestCombo;
    out["jewels"] = mJewels;
    out["coins"] = mCoins;
    Json::Value props(Json::objectValue);
    for (int prop = 0; prop < kPropTotal; ++prop) {
        if (kPropInfos[prop].onHud) {
            props[kPropInfos[prop].name] = mPropsUsed[static_cast<std::size_t>(prop)];
        }
    }
    out["propsUsed"] = props;
    out["closestToEnd"] = mClosest;
    return out;
}
