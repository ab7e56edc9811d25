// The playfield's props: those fired from the HUD, the symbols that fly to the shooter,
// what a removed prop ball sets off, the removals of magic, lightning and boom, fog,
// the arrow period, and the fire prop's meteors.
#include "playfield/Map.h"

#include "chain/AnimManager.h"
#include "chain/AnimationSprite.h"
#include "chain/Ball.h"
#include "chain/Chain.h"
#include "chain/RemovedProps.h"
#include "chain/PropMarks.h"
#include "chain/ShadowSprite.h"
#include "playfield/Battery.h"
#include "playfield/FireLayer.h"
#include "playfield/FogSweep.h"
#include "playfield/MeteorSprite.h"
#include "progress/DDConfig.h"
#include "common/PropInfo.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

// Shared by all playfields rather than held by one, and 0 stands for no loop playing.
// stopFireSound() relies on that 0, so the id has to be cleared whenever the loop is stopped.
unsigned Map::sFireEffectId = 0;

namespace {
const char* const kArrowTimer = "continueArrowTimer";
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// Meteors set off above the top right corner of the canvas.
const plat::Point kMeteorStart(507.5f, 1179.0f);
// Meteor number i waits i times the spacing and then falls for kMeteorFall seconds: the third one
// (i = 2) sets off at 0.30 s and lands at 1.10 s.
constexpr float kMeteorSpacing = 0.15f;
constexpr float kMeteorFall = 0.8f;
constexpr int kEffectZ = 4;
constexpr int kSymbolCopies = 8;
constexpr unsigned char kSymbolSecondOpacity = 200;
// The z order at which a ball can be taken or recoloured by a prop. Balls at another z order, such
// as those passing under a bridge, are left alone.
constexpr int kUpperLevel = 4;
// A symbol fired from the HUD sets off just above its button.
const plat::Point kSymbolAboveButton(0, 10);

using SymbolArrival = void (Map::*)(plat::Node*);

// What each symbol does when it reaches the shooter, by the kind it loads.
struct Arrival {
    int kind;
    SymbolArrival callback;
};
// Fire, back and pause are absent because they load nothing into the shooter. arrivalOf() gives
// nullptr for them, and callers must test for that before they start a flight.
constexpr Arrival kArrivals[] = {
    { kMagicBall, &Map::magicMove2BatteryCallback },
    { kLightingBall, &Map::lightingMove2BatteryCallback },
    { kFogBall, &Map::fogMove2BatteryCallback },
    { kColorfulBall, &Map::colorfulMove2BatteryCallback },
    { kBoomBall, &Map::boomMove2BatteryCallback },
    { kArrowBall, &Map::arrowMove2BatteryCallback },
};

SymbolArrival arrivalOf(int kind)
{
    for (const Arrival& arrival : kArrivals) {
        if (arrival.kind == kind) {
            return arrival.callback;
        }
    }
    return nullptr;
}

bool onUpperLevel(const Ball* ball)
{
    return ball->getZOrder() == kUpperLevel;
}

// Only meaningful for a ball that went through collect(), which stores the chain in the user data.
// The cast is unchecked.
Chain* chainOf(const Ball* ball)
{
    return static_cast<Chain*>(ball->getUserData());
}

float propValue(int index)
{
    return DDConfig::shareConfig()->getPropValue(index);
}

void playEffect(const char* file)
{
    DDConfig::shareConfig()->playEffect(file);
}

// Plays a sheet's frames once where it is put, then takes it away.
void playOnce(const char* image, int columns, int rows, int frames, float interval, plat::Node* layer,
    const plat::Point& at)
{
    // Static, so the pointer handed to the animation stays good after this function returns. It
    // lists six frames, so `frames` may not exceed 6.
    static const int order[] = { 0, 1, 2, 3, 4, 5 };
    AnimationSprite* sprite
        = AnimationSprite::createAnimationSprite(getTexture2DFromCache(image), columns, rows, frames);
    if (!layer || !sprite) {
        return;
    }
    sprite->setPosition(at);
    layer->addChild(sprite, kEffectZ);
    sprite->animation(order, frames, interval, &Chain::removeNode);
}
} // namespace

// ---------------------------------------------------------------------------------
// Prop balls removed from a chain

void Map::checkWillDismissBall(Chain*, Ball* ball)
{
    // A fire ball starts its rain straight from here and flies no symbol. For the other kinds a
    // flight needs a prop index, a symbol image and an arrival callback; a ball lacking one of
    // them, such as a plain one, sets off nothing here.
    const int kind = ball->getBallState();
    if (kind == kFireBall) {
        fireProcess();
        return;
    }
    const int prop = propIndexOfKind(kind);
    const SymbolArrival arrival = arrivalOf(kind);
    if (prop >= 0 && kPropInfos[prop].symbol && arrival) {
        flySymbolToBattery(kPropInfos[prop].symbol, ball->getPosition(), arrival);
    }
}

// ---------------------------------------------------------------------------------
// Props fired from the HUD, and symbols flying to the shooter

void Map::useProp(int index)
{
    // The range is tested before the table is read, so a bad index never reaches kPropInfos.
    if (index < 0 || index >= kPropTotal || !kPropInfos[index].onHud) {
        plat::log(plat::Priority::Error, "Map::useProp() pIndex error !!!");
        return;
    }
    const PropInfo& prop = kPropInfos[index];
    if (prop.sound) {
        playEffect(prop.sound);
    }
    switch (prop.kind) {
    case kBackBall:
        back_prop_work();
        break;
    case kPauseBall:
        pause_prop_work();
        break;
    case kFireBall:
        fireProcess();
        break;
    default:
        // A prop without a symbol or an arrival has no effect here beyond its sound.
        if (const SymbolArrival arrival = arrivalOf(prop.kind); prop.symbol && arrival) {
            flySymbolToBattery(prop.symbol, prop.hudButton + kSymbolAboveButton, arrival);
        }
        break;
    }
}

// Each call raises mProping by one and must be matched by exactly one arrival, which lowers it
// again through symbolArrived(). With two symbols in the air the count goes 2, 1, 0, and the
// shooter is released only at 0. A path that skipped the arrival would leave the shooter locked.
void Map::flySymbolToBattery(const char* image, const plat::Point& from, void (Map::*arrival)(plat::Node*))
{
    setPropCanShoot(false);
    ++mProping;
    plat::Node* layer = effectLayer();
    ShadowSprite* shadow = ShadowSprite::createShadowSprite(
        getTexture2DFromCache(image), kSymbolCopies, from, kSymbolSecondOpacity);
    plat::Sprite* head = shadow ? shadow->getHead() : nullptr;
    if (!layer || !head) {
        // Nothing to show: the prop reaches the shooter at once rather than hold it.
        (this->*arrival)(nullptr);
        return;
    }
    layer->addChild(shadow, kEffectZ);
    // The target is read once, at the start of the flight. Without a shooter the symbol flies to
    // its own starting point, so the arrival still runs and the count still drops.
    const plat::Point to = mFireLayer ? mFireLayer->getBattery()->getPosition() : from;
    // The callback holds this reference, so the playfield cannot be destroyed while the symbol's
    // action still has to call into it.
    plat::RefPtr<Map> self(this);
    head->runAction(AnimManager::propBall2BatteryAnimation(from, to,
        plat::CallFuncN::create([self, arrival](plat::Node* node) { (self.get()->*arrival)(node); })));
}

void Map::symbolArrived(plat::Node* node, void (FireLayer::*load)())
{
    // The node passed in is the moving head, so the whole trail is found by climbing from it to
    // the ShadowSprite. A null node, passed when nothing could be shown, skips the loop and goes
    // straight to loading.
    for (plat::Node* up = node; up; up = up->getParent()) {
        if (auto* shadow = dynamic_cast<ShadowSprite*>(up)) {
            // Removing the trail from its parent may drop the last reference to it while its
            // head's action is still calling this code. The extra reference keeps it alive until
            // the removal has finished.
            plat::RefPtr<ShadowSprite> keep(shadow);
            shadow->unscheduleUpdate();
            shadow->removeFromParentAndCleanup(true);
            break;
        }
    }
    if (mFireLayer) {
        (mFireLayer->*load)();
    }
    // Loading comes before the release, so the shooter already holds the new ball when it may fire
    // again. The count is kept from going below 0.
    mProping = std::max(mProping - 1, 0);
    if (mProping == 0) {
        setPropCanShoot(true);
    }
}

void Map::magicMove2BatteryCallback(plat::Node* node)
{
    symbolArrived(node, &FireLayer::changeCurBallMagic);
}

void Map::lightingMove2BatteryCallback(plat::Node* node)
{
    symbolArrived(node, &FireLayer::changeCurBallLighting);
}

void Map::fogMove2BatteryCallback(plat::Node* node)
{
    symbolArrived(node, &FireLayer::changeCurBallFog);
}

void Map::colorfulMove2BatteryCallback(plat::Node* node)
{
    symbolArrived(node, &FireLayer::changeCurBallColorFul);
}

void Map::boomMove2BatteryCallback(plat::Node* node)
{
    symbolArrived(node, &FireLayer::changeCurBallBoom);
}

void Map::arrowMove2BatteryCallback(plat::Node* node)
{
    symbolArrived(node, &FireLayer::changeCurBallArrow);
    plat::log(plat::Priority::Debug, "arrow.time : %f", static_cast<double>(propValue(kPropArrow)));
    // A second arrow starts the period again rather than adding to it.
    mPassedArrowTime = 0;
    // The timer is scheduled only when no period is running. A second arrow finds the flag set and
    // just restarts the clock, so there is one timer at a time.
    if (!mContinueArrow) {
        mContinueArrow = true;
        schedule([this](float dt) { continueArrowTimer(dt); }, kArrowTimer);
    }
}

void Map::continueArrowTimer(float dt)
{
    // The period is play time: it stands with the playfield's frame, as while the in-game
    // shop is open.
    if (!plat::Director::getInstance()->getScheduler()->isUpdateScheduled(this)) {
        return;
    }
    mPassedArrowTime += dt;
    // The flag is cleared along with the timer. If it stayed set, the next arrow would take the
    // period as still running and schedule no timer.
    if (mPassedArrowTime >= propValue(kPropArrow)) {
        mPassedArrowTime = 0;
        mContinueArrow = false;
        unschedule(kArrowTimer);
    }
}

// Loads the shooter at once, with no symbol flight, and so leaves mProping and the shooting lock
// untouched. The lighting and fog versions work the same way.
void Map::magic_prop_work()
{
    if (mFireLayer) {
        mFireLayer->changeCurBallMagic();
    }
}

void Map::lighting_prop_work()
{
    if (mFireLayer) {
        mFireLayer->changeCurBallLighting();
    }
}

void Map::fog_prop_work()
{
    if (mFireLayer) {
        mFireLayer->changeCurBallFog();
    }
}

// ---------------------------------------------------------------------------------
// Props on the chains

void Map::back_prop_work()
{
    for (Chain* chain : mChains) {
        chain->startBackProp();
    }
}

void Map::pause_prop_work()
{
    for (Chain* chain : mChains) {
        chain->startPauseProp();
    }
}

// The dismissed mark keeps later scans from taking the same ball twice, and the stored chain is
// what chainOf() reads back. The list holds plain pointers and no references, so it must be used
// up before the chains clear their dismissed balls.
void Map::collect(Chain* chain, Ball* ball, std::vector<Ball*>& into)
{
    ball->setDismissed(true);
    ball->setUserData(chain);
    into.push_back(ball);
}

// The balls must come from collect(). An empty list is allowed: `removed` becomes 0, and the
// chains are still tidied and the goals still checked. Both `removed` and `celAt` may be null.
void Map::removeCollected(const std::vector<Ball*>& balls, int* removed, const plat::Point* celAt)
{
    const int n = static_cast<int>(balls.size());
    RemovedProps held;
    for (Ball* ball : balls) {
        ball->setVisible(false);
        ball->setMarkDeleted(true);
        // The props are gathered here, while the balls are still in their chains, but set off only
        // after every chain has been tidied, so their effects meet chains without the removed
        // balls.
        held.add(*this, chainOf(ball), ball);
        AnimManager::playDismissBallAnimation(ball);
        AnimManager::playScoreAnimation(n, ball);
    }
    if (removed) {
        *removed = n;
    }
    if (celAt) {
        increaseCEl(*celAt);
    }
    for (Chain* chain : mChains) {
        chain->clearDismissedBall();
        // Cleared together with the dismissed balls, so that no chain goes on pointing at a ball
        // that has just been removed.
        chain->setFirstCollisionBall(nullptr);
    }
    // Back and pause act on every chain already, so they are set off once, not once
    // for each chain.
    if (!mChains.empty()) {
        held.setOff(*mChains.front());
    }
    // Comes last, so that the goals are judged with the removed balls gone and their props set
    // off.
    checkGameAndTask();
}

// Takes the balls of one colour from all chains, not just the one that was hit. It passes no
// position, so the removal does not go through increaseCEl(), and it returns true even when no
// ball matched.
bool Map::magicBallDismiss(int colour, int* removed)
{
    playEffect("sounds/magic.mp3");
    std::vector<Ball*> balls;
    for (Chain* chain : mChains) {
        for (const auto& ball : chain->mBalls) {
            if (onUpperLevel(ball.get()) && ball->getType() == colour && !ball->getDismissed()) {
                collect(chain, ball.get(), balls);
            }
        }
    }
    removeCollected(balls, removed, nullptr);
    return true;
}

void Map::lightingProcess(int* removed)
{
    if (mFireLayer) {
        mFireLayer->playLightingAnimation();
    }
    playEffect("sounds/lighting.mp3");
    std::vector<Ball*> balls;
    plat::Point last;
    for (Chain* chain : mChains) {
        for (const auto& ball : chain->mBalls) {
            // Without a shooter there is no beam to test against, so no ball is taken and the call
            // ends as a miss.
            if (onUpperLevel(ball.get()) && !ball->getDismissed() && mFireLayer
                && mFireLayer->pointInFireQuad(ball->getPosition())) {
                plat::log(plat::Priority::Debug, "-------- ball : %p", static_cast<void*>(ball.get()));
                collect(chain, ball.get(), balls);
                // Overwritten by each ball taken, so it ends as the position of the last one in
                // chain order, which is where increaseCEl() is told the shot landed.
                last = ball->getPosition();
            }
        }
    }
    // A miss counts against the player's run: it resets what increaseCEl() builds up. It returns
    // before removeCollected(), so the chains are not tidied and the goals not checked.
    if (balls.empty()) {
        if (removed) {
            *removed = 0;
        }
        resetCEl();
        return;
    }
    for (std::size_t i = 0; i < balls.size(); ++i) {
        plat::log(plat::Priority::Debug, "%d : ball : %p", static_cast<int>(i), static_cast<void*>(balls[i]));
    }
    removeCollected(balls, removed, &last);
}

void Map::fogProcess(int colour)
{
    playEffect("sounds/fog.mp3");
    if (!mFireLayer) {
        return;
    }
    mFireLayer->playFogAnimation(colour);
    // The fan test compares cosines, so the configured angle is turned from degrees to radians and
    // then into its cosine. An angle of 30 degrees gives about 0.866, and a wider angle gives a
    // smaller limit.
    const float cosLimit = std::cos(propValue(kPropFog) * kDegreesToRadians);
    // Read once, so that the balls tested and the sweep drawn below use the same direction.
    const plat::Point direction = mFireLayer->shootDir();
    std::vector<FogSweep::Changed> changed;
    for (Chain* chain : mChains) {
        for (const auto& ball : chain->mBalls) {
            if (!onUpperLevel(ball.get())
                || !mFireLayer->pointInFan(direction, ball->getPosition(), cosLimit)) {
                continue;
            }
            // The old colour has to be recorded before setType() overwrites it, since the sweep is
            // given it for each changed ball. Balls that already have the colour are not listed
            // and keep their texture.
            if (ball->getType() != colour) {
                changed.push_back({ ball.get(), ball->getType() });
                ball->updateTexture(getBallTexture(colour));
            }
            ball->setType(colour);
            // Fog also strips props: a prop ball in the fan becomes a normal one and its prop time
            // goes, even if its colour was already right. The prop is not set off.
            if (ball->getBallState() != kNormalBall) {
                ball->setBallState(kNormalBall);
                ball->removePropTime();
            }
        }
    }
    FogSweep::show(effectLayer(), mFireLayer->getShootOrigin(), direction, propValue(kPropFog), colour, changed);
    mFireLayer->changeCurBallType(colour);
}

void Map::boomProcess(Ball* ball, int* removed)
{
    playEffect("sounds/bomb.mp3");
    const float r = propValue(kPropBoom);
    // Copied before the removal, because the ball itself lies within its own radius and may be
    // among those taken. The explosion is placed from this copy.
    const plat::Point centre = ball->getPosition();
    std::vector<Ball*> balls;
    for (Chain* chain : mChains) {
        for (const auto& each : chain->mBalls) {
            if (onUpperLevel(each.get()) && !each->getDismissed()
                && lengthSquare(each->getPosition(), centre) <= r * r) {
                collect(chain, each.get(), balls);
            }
        }
    }
    removeCollected(balls, removed, nullptr);
    playOnce("boom_ball_animation.png", 3, 2, 6, 0.1f, effectLayer(), centre);
}

void Map::afterPropBallCollision()
{
    for (Chain* chain : mChains) {
        chain->checkJointBack();
        chain->changeStateAfterCollision();
    }
}

// ---------------------------------------------------------------------------------
// Fire

void Map::fireProcess()
{
    // The chains and the shooter are held before any target is picked. Every way out of this
    // function must either leave a meteor falling, whose landing releases them, or release them
    // itself.
    mFireRaining = true;
    for (Chain* chain : mChains) {
        chain->setReadyForShot(false);
    }
    setCanShoot(false);
    const int n = static_cast<int>(propValue(kPropFire));
    plat::log(plat::Priority::Debug, "count : %d", n);

    // Candidates from all chains go into one list, so the draw is spread over all the balls rather
    // than made chain by chain. Each keeps its chain for collect().
    std::vector<std::pair<Chain*, Ball*>> candidates;
    for (Chain* chain : mChains) {
        for (const auto& ball : chain->mBalls) {
            if (!ball->getDismissed() && onUpperLevel(ball.get())) {
                candidates.emplace_back(chain, ball.get());
            }
        }
    }
    std::vector<int> chosen;
    const int count = static_cast<int>(candidates.size());
    if (count > n) {
        std::set<int> drawn;
        // The set drops repeated numbers, so the loop runs until n different balls are drawn. It
        // can finish because there are more than n candidates: with 10 balls and n = 3, draws of
        // 4, 4, 7, 1 give 1, 4, 7.
        while (static_cast<int>(drawn.size()) < n) {
            drawn.insert(static_cast<int>(lrand48() % count));
        }
        chosen.assign(drawn.begin(), drawn.end());
    } else {
        for (int i = 0; i < count; ++i) {
            chosen.push_back(i);
        }
    }
    // The numbers are in ascending order at this point, which would make the meteors fall along
    // the chains in order. Each entry is swapped with one at or before its own place, which
    // shuffles them evenly.
    for (std::size_t p = 1; p < chosen.size(); ++p) {
        std::swap(chosen[p], chosen[static_cast<std::size_t>(lrand48() % static_cast<long>(p + 1))]);
    }
    std::vector<Ball*> targets;
    for (int number : chosen) {
        auto [chain, ball] = candidates[static_cast<std::size_t>(number)];
        if (!ball->getDismissed() && onUpperLevel(ball)) {
            collect(chain, ball, targets);
        }
    }
    plat::log(
        plat::Priority::Debug, "willDismissBallArray.size : %lu", static_cast<unsigned long>(targets.size()));
    if (targets.empty()) {
        // While meteors of an earlier rain still fall, the last of them lets the chains
        // and the shooter go.
        if (mMeteorAnimCounter == 0) {
            mFireRaining = false;
            afterPropBallCollision();
        }
        return;
    }

    // A second fire while the first still burns replaces its loop.
    stopFireSound();
    sFireEffectId = DDConfig::shareConfig()->playEffect("sounds/fire.mp3", true);
    plat::Node* layer = effectLayer();
    plat::Texture2D* texture = getTexture2DFromCache("meteor_move.png");
    plat::RefPtr<Map> self(this);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // Keeps the ball alive until its meteor has landed, even if its chain lets go of it in the
        // meantime.
        plat::RefPtr<Ball> target(targets[i]);
        plat::log(
            plat::Priority::Debug, "fire : %d : %p", static_cast<int>(i), static_cast<void*>(target.get()));
        MeteorSprite* meteor = MeteorSprite::createMeteorSprite(texture);
        if (!meteor || !layer) {
            // No meteor to show: the ball is spared.
            target->setDismissed(false);
            continue;
        }
        ++mMeteorAnimCounter;
        // The meteor flies to where the ball stands now and does not follow it.
        const plat::Point to = target->getPosition();
        const plat::Point direction = (to - kMeteorStart).normalize();
        // Rounding can push the product of two unit vectors slightly past 1, for which acos()
        // gives no number, hence the clamp. The angle is measured from straight down: 0 for a ball
        // directly below, 45 for one equally far down and to the left. It has no sign, which suits
        // a start at the right of the canvas.
        const float cosine = std::clamp(plat::Point(0, -1).dot(direction), -1.0f, 1.0f);
        meteor->setPosition(kMeteorStart);
        meteor->setAnchorPoint(plat::Point(0.5f, 0.17857143f));
        meteor->setRotation(std::acos(cosine) * kRadiansToDegrees);
        layer->addChild(meteor, kEffectZ);
        // The time given is the moment of impact: the wait of this meteor plus its fall.
        PropMarks::fireTargeted(target.get(), kMeteorSpacing * static_cast<float>(i) + kMeteorFall);
        plat::RefPtr<MeteorSprite> falling(meteor);
        meteor->runAction(plat::Sequence::create({
            plat::DelayTime::create(kMeteorSpacing * static_cast<float>(i)),
            plat::CallFunc::create(
                [self, falling, target] { self->meteorDelayCallback(falling.get(), target.get()); }),
            plat::MoveTo::create(kMeteorFall, to),
            plat::CallFunc::create(
                [self, falling, target] { self->meteorMoveCallback(falling.get(), target.get()); }),
        }));
    }
    // Still 0 only when no meteor could be made and none of an earlier rain is falling. No landing
    // will come to end the rain, so it is ended here.
    if (mMeteorAnimCounter == 0) {
        stopFireSound();
        mFireRaining = false;
        meteorAnimationOver();
    }
}

void Map::meteorDelayCallback(MeteorSprite* meteor, Ball* ball)
{
    // Tested when the meteor sets off, not when the ball was chosen, as the ball may have gone
    // under a bridge since. The hidden meteor still runs its sequence to the end, so it is counted
    // down like the others.
    if (ball && !onUpperLevel(ball)) {
        meteor->setIgnore(true);
        meteor->setVisible(false);
    }
}

void Map::meteorMoveCallback(MeteorSprite* meteor, Ball* ball)
{
    // The first landing ends the loop for the whole rain; for later landings the id is already 0
    // and the call does nothing.
    stopFireSound();
    // The meteor is taken from its parent below while its own action is running this callback, so
    // a reference is held until the function ends.
    plat::RefPtr<MeteorSprite> keep(meteor);
    if (!ball) {
        plat::logAssert("Classes/Map", "meteorMoveCallback", 867);
    } else if (meteor->isVisible() && ball->getParent()) {
        playOnce("meteor_animation.png", 2, 2, 4, 0.15f, effectLayer(), ball->getPosition());
        Chain* chain = chainOf(ball);
        RemovedProps held;
        held.add(*this, chain, ball);
        if (chain) {
            held.setOff(*chain);
        }
        playEffect("sounds/fire_destory.mp3");
        AnimManager::playDismissBallAnimation(ball);
        AnimManager::playScoreAnimation(0, ball);
        // The ball is only marked and hidden here. The chains clear it in meteorAnimationOver(),
        // once the last meteor is down, so with three meteors the first two hits leave hidden
        // balls in place for a while.
        ball->setMarkDeleted(true);
        ball->setVisible(false);
    } else if (ball->getParent()) {
        // Under a bridge when its meteor set off: spared.
        ball->setMarkDeleted(false);
        ball->setVisible(true);
        ball->setDismissed(false);
    }
    meteor->removeFromParentAndCleanup(true);
    mMeteorAnimCounter = std::max(mMeteorAnimCounter - 1, 0);
    // The count covers overlapping rains, so this runs once after the last meteor of them all, and
    // increaseCEl() is called once however many balls were hit.
    if (mMeteorAnimCounter == 0) {
        increaseCEl(ball ? ball->getPosition() : plat::PointZero);
        // The rain is over before the chains and the shooter are let go.
        mFireRaining = false;
        meteorAnimationOver();
        plat::log(plat::Priority::Debug, "调用了一次");
    }
}

// The order matters: the burnt balls are cleared first, then the goals are checked, and only then
// do the chains close up and move on. The caller has to clear mFireRaining beforehand.
void Map::meteorAnimationOver()
{
    PropMarks::fireEnded();
    for (Chain* chain : mChains) {
        chain->clearDismissedBall();
        chain->setFirstCollisionBall(nullptr);
    }
    checkGameAndTask();
    afterPropBallCollision();
}

void Map::stopFireSound()
{
    if (sFireEffectId != 0) {
        DDConfig::shareConfig()->stopEffect(sFireEffectId);
        sFireEffectId = 0;
    }
}
