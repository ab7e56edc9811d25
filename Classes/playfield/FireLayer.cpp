/*
 * Turns touches, pointer moves and keys into the shooter's aim, its shots and its ball swaps. The
 * current and next balls are children of the battery, told apart only by tag, so they turn and
 * slide with it. fire() puts a new ball on the map with a PhysicsHandler, whose updates come back
 * to shootBall() and go on to the map's collision check. Props are loaded by changing the current
 * ball's state, which fire() copies to the shot. World-space copies taken at the moment of firing
 * serve the prop hit tests afterwards.
 */
#include "playfield/FireLayer.h"

#include "common/NodeCreation.h"
#include "playfield/AimGuide.h"
#include "playfield/ShotForecast.h"
#include "chain/AnimationSprite.h"
#include "chain/Ball.h"
#include "playfield/Battery.h"
#include "playfield/LightningStrike.h"
#include "ui/ButtonSprite.h"
#include "chain/Chain.h"
#include "chain/ChainListener.h"
#include "playfield/PlayfieldListener.h"
#include "progress/DDConfig.h"
#include "playfield/Map.h"
#include "playfield/PhysicsHandler.h"
#include "common/Util.h"

#include "platform/core/Actions.h"
#include "platform/core/Director.h"
#include "platform/core/Log.h"
#include "platform/core/TouchDispatcher.h"

#include <algorithm>
#include <cmath>

namespace {
const char* const kSource = "Classes/FireLayer";
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// The lightning strip reaches this far along the barrel.
constexpr float kLightingLength = 1000;
// showAimGuide() schedules and hideAimGuide() unschedules under this same key; with different keys
// the guide would keep refreshing after it was hidden.
const char* const kAimGuideTimer = "aimGuide";
// The tail starts to stretch this far out, and doubles at 480.
constexpr float kTailStart = 100;
constexpr float kTailStretch = 380;

// One row describes the look of one prop kind. The sheet is cut into columns by rows, `frames` may
// be fewer than the cells (fog uses 5 of 6), `tinted` takes the ball's colour and `turned` sets
// the picture upside down.
struct Overlay {
    int kind;
    int tag;
    const char* image;
    int columns;
    int rows;
    int frames;
    float interval;
    bool tinted;
    bool turned;
};

// A new row may have at most 6 frames, the size of the index array in addPropOverlay(). Its tag
// must lie between kMagicOverlayTag and kArrowOverlayTag, or removeExtraBall() will not find it.
constexpr Overlay kOverlays[] = {
    { kMagicBall, FireLayer::kMagicOverlayTag, "shootable_magic.png", 3, 2, 6, 0.1f, false, false },
    { kLightingBall, FireLayer::kLightingOverlayTag, "shootable_lighting.png", 3, 2, 6, 0.1f, false, false },
    { kFogBall, FireLayer::kFogOverlayTag, "shootable_fog.png", 3, 2, 5, 0.1f, true, false },
    { kColorfulBall, FireLayer::kColorfulOverlayTag, "shootable_colorful.png", 1, 1, 1, 0, false, true },
    { kBoomBall, FireLayer::kBoomOverlayTag, "shootable_bomb.png", 2, 2, 4, 0.15f, false, true },
    { kArrowBall, FireLayer::kArrowOverlayTag, "shootable_arrow.png", 5, 1, 5, 0.1f, false, false },
};

// Null for a kind without a row, kNormalBall among them; fire() also uses this as its test for a
// prop ball that needs dressing.
const Overlay* overlayFor(int kind)
{
    for (const Overlay& overlay : kOverlays) {
        if (overlay.kind == kind) {
            return &overlay;
        }
    }
    return nullptr;
}

// Dresses a prop ball with the kind's animated overlay at its centre. The colorful
// overlay spins once every `colorfulTurn` seconds.
void addPropOverlay(Ball* ball, int kind, float colorfulTurn)
{
    const Overlay* overlay = overlayFor(kind);
    if (!overlay) {
        return;
    }
    AnimationSprite* sprite = AnimationSprite::createAnimationSprite(
        getTexture2DFromCache(overlay->image), overlay->columns, overlay->rows, overlay->frames);
    if (!sprite) {
        return;
    }
    sprite->setPosition(18, 18);
    if (overlay->turned) {
        sprite->setRotation(180);
    }
    if (overlay->tinted) {
        sprite->setColor(kBallTints[ball->getType()]);
    }
    ball->addChild(sprite, 0, overlay->tag);
    if (overlay->frames > 1) {
        // Only the first overlay->frames entries are passed on, so fog plays 0 to 4. A
        // single-frame overlay skips the animation.
        int frames[6] = { 0, 1, 2, 3, 4, 5 };
        sprite->animation(frames, overlay->frames, overlay->interval, -1);
    }
    if (kind == kColorfulBall) {
        sprite->runAction(plat::RepeatForever::create(plat::RotateBy::create(colorfulTurn, 360)));
    }
}

// Without a current listener the shop counts as closed.
bool shopOpen()
{
    const PlayfieldListener* scene = PlayfieldListener::current();
    return scene && scene->getShopOpended();
}

// A ChainListener must be current when this is called, as its pointer is used straight away.
plat::Node* effectLayer()
{
    return ChainListener::current()->effectLayer();
}
} // namespace

FireLayer* FireLayer::create(Map* map)
{
    return initAndAutorelease(new FireLayer(), &FireLayer::initWithMap, map);
}

// The map's back pointer is cleared only if it still names this layer, so a layer registered later
// is left alone. This comes before the release, which may be the map's last reference.
FireLayer::~FireLayer()
{
    if (mMap) {
        if (mMap->getFireLayer() == this) {
            mMap->setFireLayer(nullptr);
        }
        mMap->release();
    }
    if (mBattery) {
        mBattery->release();
    }
}

// The failing checks all return before the map and the battery are retained and before the map
// learns of this layer, so a failed start leaves no registration behind. The first battery place
// supplies the image, position and rotation.
bool FireLayer::initWithMap(Map* map)
{
    if (!Layer::init() || !map) {
        return false;
    }
    if (map->getBatteryInfos().empty()) {
        plat::log(
            plat::Priority::Error, "[FireLayer::init] level %d has no shooter place", map->levelNumber());
        return false;
    }
    const BatteryInfo* first = map->getBatteryInfos().front().get();
    plat::Texture2D* texture = getTexture2DFromCache(first->picName.c_str());
    mBattery = texture ? Battery::createBattery(texture, 2, 2, 4) : nullptr;
    if (!mBattery) {
        plat::log(plat::Priority::Error, "[FireLayer::init] shooter image \"%s\" is not loaded",
            first->picName.c_str());
        return false;
    }
    mMap = map;
    mMap->retain();
    mMap->setFireLayer(this);
    mBattery->retain();
    mBatteryPos = plat::Point(first->x, first->y);
    mBattery->setPosition(mBatteryPos);
    mBattery->setRotation(first->rotation);
    addChild(mBattery, first->zOrder);

    const plat::Size size = mBattery->getContentSize();
    plat::Texture2D* plate = getTexture2DFromCache("battery_plate.png");
    // Game type 1 has several places and tests touches against mPlateRects itself in touchBegan().
    // The other types have one plate, which is a button that calls exchangeBall().
    if (map->getGameType() == 1) {
        for (const auto& info : map->getBatteryInfos()) {
            mPlateRects.emplace_back(
                info->x - kPlateSize / 2, info->y - kPlateSize / 2, kPlateSize, kPlateSize);
            if (plat::Sprite* sprite = plat::Sprite::createWithTexture(plate)) {
                sprite->setPosition(info->x, info->y);
                map->addChild(sprite);
            }
        }
    } else if (ButtonSprite* button = ButtonSprite::createButtonSprite(plate, plate)) {
        button->setOnClickListener(this, &FireLayer::exchangeBall);
        if (map->getGameType() == 2) {
            // It slides with the battery.
            button->setPosition(size.width / 2, size.height / 2);
            // At -10 the plate lies beneath the balls, which makeRollingBall() adds at -1.
            mBattery->addChild(button, -10);
        } else {
            button->setPosition(mBatteryPos);
            addChild(button);
        }
    }

    // Ball positions are in the battery's own space, where the barrel points to negative y.
    // Turning the battery therefore carries the balls along without moving them here.
    mCurBallPos = plat::Point(size.width / 2, -5);
    if (Ball* cur = Ball::randomBall(Ball::kColumns, Ball::kRows, Ball::kFrames)) {
        makeRollingBall(cur, mCurBallPos, kCurBallTag);
        mBallType = cur->getType();
    }
    // Has to follow the creation of the current ball, whose position anchors the strip; without
    // that ball the strip is left as it was.
    buildLightingQuad(false);
    // Ten units ahead of the ball along the barrel. shootDir() normalises the difference, so only
    // the direction of this offset matters.
    mAimPoint = plat::Point(mCurBallPos.x, mCurBallPos.y - 10);
    mNextBallPos = plat::Point(size.width / 2, 40);
    if (Ball* next = Ball::randomBall(Ball::kColumns, Ball::kRows, Ball::kFrames)) {
        makeRollingBall(next, mNextBallPos, kNextBallTag);
    }
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // Space swaps the balls on a desktop keyboard.
    setKeypadEnabled(true);
    return true;
}

// The ball must not be null. The tag gives it its role, and -1 places it behind the battery's own
// picture.
Ball* FireLayer::makeRollingBall(Ball* ball, const plat::Point& at, int tag)
{
    ball->setPosition(at);
    ball->startRolling();
    mBattery->addChild(ball, -1, tag);
    return ball;
}

void FireLayer::onEnter()
{
    Layer::onEnter();
}

void FireLayer::onExit()
{
    Layer::onExit();
}

// Found by tag on each call instead of being stored, so swapping tags is enough to change roles.
// The result is null when the place is empty.
Ball* FireLayer::getCurBall() const
{
    return mBattery ? dynamic_cast<Ball*>(mBattery->getChildByTag(kCurBallTag)) : nullptr;
}

Ball* FireLayer::getNextBall() const
{
    return mBattery ? dynamic_cast<Ball*>(mBattery->getChildByTag(kNextBallTag)) : nullptr;
}

// Like getCurBall(), but a missing ball is also reported under the given function name and line.
// The caller still has to handle null.
Ball* FireLayer::currentBall(const char* function, int line) const
{
    Ball* cur = getCurBall();
    if (!cur) {
        plat::logAssert(kSource, function, line);
    }
    return cur;
}

void FireLayer::updateLightingRange()
{
    buildLightingQuad(true);
}

void FireLayer::buildLightingQuad(bool update)
{
    const Ball* cur = getCurBall();
    if (!cur) {
        return;
    }
    const plat::Point c = cur->getPosition();
    const float w = DDConfig::shareConfig()->getPropValue(kPropLightning);
    // The corners run around the strip in order, as pointInQuad() needs. With the ball at (50, -5)
    // and a width of 80 they are (10, -5), (90, -5), (90, -1005) and (10, -1005).
    mLightingQuad = { plat::Point(c.x - w / 2, c.y), plat::Point(c.x + w / 2, c.y),
        plat::Point(c.x + w / 2, c.y - kLightingLength), plat::Point(c.x - w / 2, c.y - kLightingLength) };
    if (update) {
        plat::log(plat::Priority::Debug, "update lighting power : %f", static_cast<double>(w));
    } else {
        plat::log(plat::Priority::Debug, "lighting power : %f", static_cast<double>(w));
    }
}

// ---------------------------------------------------------------------------------
// Touches

bool FireLayer::touchBegan(plat::Touch* touch)
{
    const plat::Point at = touch->getLocation();
    if (at.x < 0 || at.x > kCanvasWidth || at.y < 0 || at.y > kCanvasHeight) {
        return false;
    }
    switch (mMap->getGameType()) {
    case 1:
        for (const plat::Rect& plate : mPlateRects) {
            if (!plate.containsPoint(at)) {
                continue;
            }
            // A touch on a plate never fires: the battery's own plate swaps, another
            // plate moves the battery there.
            if (plate.containsPoint(mBattery->getPosition())) {
                exchangeBall();
            } else {
                DDConfig::shareConfig()->playEffect("sounds/changeball.mp3");
                // mBatteryPos has to move together with the sprite, because setBatteryRotation()
                // measures the aim from it.
                mBatteryPos = plat::Point(plate.origin.x + kPlateSize / 2, plate.origin.y + kPlateSize / 2);
                mBattery->setPosition(mBatteryPos);
            }
            return false;
        }
        setBatteryRotation(at);
        showAimGuide();
        return true;
    case 2:
        mBattery->setPositionX(at.x);
        showAimGuide();
        return true;
    default:
        setBatteryRotation(at);
        showAimGuide();
        return true;
    }
}

void FireLayer::touchMoved(plat::Touch* touch)
{
    steer(touch->getLocation());
}

void FireLayer::steer(const plat::Point& at)
{
    // Game type 2 slides the battery and leaves its rotation alone; the other types turn it in
    // place.
    if (mMap->getGameType() != 2) {
        setBatteryRotation(at);
        showAimGuide();
        return;
    }
    // Half the battery's width is kept clear of both canvas edges: with a half width of 40, a
    // pointer at x 20 leaves the battery at 40.
    const float hw = mBattery->getContentSize().width / 2;
    if (at.x + hw > kCanvasWidth) {
        mBattery->setPositionX(kCanvasWidth - hw);
    } else if (at.x - hw < 0) {
        mBattery->setPositionX(hw);
    } else {
        mBattery->setPositionX(at.x);
    }
    showAimGuide();
}

// The release is what fires. The guide goes away even when fire() then refuses the shot.
void FireLayer::touchEnded(plat::Touch*)
{
    hideAimGuide();
    fire();
}

void FireLayer::touchCancelled(plat::Touch*)
{
    hideAimGuide();
}

void FireLayer::showAimGuide()
{
    // The host may leave it off, and so may the player's switch on the menu.
    if (!AimGuide::isEnabled() || !DDConfig::shareConfig()->getAimGuide()) {
        return;
    }
    if (!mAimGuide) {
        mAimGuide = AimGuide::create();
        if (!mAimGuide) {
            return;
        }
        // Two below the battery, so the guide is drawn under the shooter and its balls, and under
        // the fog, which playFogAnimation() adds one below.
        addChild(mAimGuide, mBattery->getZOrder() - 2);
    }
    refreshAimGuide();
    // The chains roll on under a still finger: the forecast follows them every frame.
    if (!mAimGuide->isScheduled(kAimGuideTimer)) {
        mAimGuide->schedule([this](float) { refreshAimGuide(); }, kAimGuideTimer);
    }
}

void FireLayer::refreshAimGuide()
{
    if (mMap->getGameOver() || mMap->getSuccess()) {
        hideAimGuide();
        return;
    }
    // With the barrel empty, the forecast falls back on the ball's resting place, a square of
    // kBallSpacing and the last colour noted in mBallType.
    const Ball* cur = getCurBall();
    // Lightning and fog act at the shooter and never land: their line runs to the edge.
    const bool lands = !actsAtShooter(cur ? cur->getBallState() : kNormalBall);
    const plat::Point from = mBattery->convertToWorldSpace(cur ? cur->getPosition() : mCurBallPos);
    const plat::Size size = cur ? cur->getContentSize() : plat::Size(kBallSpacing, kBallSpacing);
    const auto frameTime = static_cast<float>(plat::Director::getInstance()->getAnimationInterval());
    mAimGuide->showForecast(
        ShotForecast::predict(*mMap, from, shotVelocity(), size, frameTime, lands), cur ? cur->getType() : mBallType);
}

plat::Point FireLayer::shotVelocity() const
{
    // The barrel is local negative y and rotation is clockwise in degrees. Rotation 0 gives (0,
    // -kShotSpeed), 90 shoots left and 180 shoots straight up.
    const float theta = mBattery->getRotation() * kDegreesToRadians;
    return plat::Point(-std::sin(theta) * kShotSpeed, -std::cos(theta) * kShotSpeed);
}

void FireLayer::hideAimGuide()
{
    if (mAimGuide) {
        // The timer has to stop as well, otherwise the next frame's refresh would show the guide
        // again.
        mAimGuide->unschedule(kAimGuideTimer);
        mAimGuide->hide();
    }
}

// ---------------------------------------------------------------------------------
// The desktop mouse and keys: the pointer steers as a dragged finger does; the right
// button and Space swap as the swap button does.

bool FireLayer::answersDesktopInput() const
{
    // Only while a touch could reach the shooter: not under the pause screen (the
    // director stands), the in-game shop (which takes the shooter's touches away) or
    // the result sequence.
    return plat::TouchDispatcher::getInstance()->isRegistered(this)
        && !plat::Director::getInstance()->isPaused() && !mMap->getGameOver() && !mMap->getSuccess();
}

// Hovering aims and shows the guide but does not fire. Positions outside the canvas are ignored,
// so the barrel keeps its last direction.
void FireLayer::pointerHovered(const plat::Point& location)
{
    if (location.x < 0 || location.x > kCanvasWidth || location.y < 0 || location.y > kCanvasHeight
        || !answersDesktopInput()) {
        return;
    }
    steer(location);
}

// True means the click was taken, even when exchangeBall() then finds that no swap is allowed.
bool FireLayer::secondaryClicked(const plat::Point&)
{
    if (!answersDesktopInput()) {
        return false;
    }
    exchangeBall();
    return true;
}

void FireLayer::keyClicked(plat::Key key)
{
    if (key == plat::Key::Space && answersDesktopInput()) {
        exchangeBall();
    }
}

void FireLayer::setBatteryRotation(plat::Touch* touch)
{
    setBatteryRotation(touch->getLocation());
}

void FireLayer::setBatteryRotation(const plat::Point& location)
{
    const plat::Point offset = location - mBatteryPos;
    // A touch right on the battery gives no direction: the barrel stays as it is.
    if (offset.lengthSquared() <= 0) {
        return;
    }
    const plat::Point d = offset.normalize();
    // Rounding can push the dot product just past 1 or -1, where acos would give NaN, so it is
    // clamped.
    const float cosine = std::clamp(d.dot(plat::Point(0, 1)), -1.0f, 1.0f);
    const float a = std::acos(cosine) * kRadiansToDegrees;
    // `a` is the angle from straight up, without a side, so the sign of d.x picks the half. A
    // touch straight above gives 180, one to the right 90 + 180 = 270 and one to the left 180 - 90
    // = 90, which shotVelocity() turns back into up, right and left.
    mBattery->setRotation(d.x > 0 ? a + 180 : 180 - a);
}

// ---------------------------------------------------------------------------------
// Firing

void FireLayer::fire()
{
    // The conditions are tested at release and not at touch-down, so the player may aim while a
    // shot is barred. mCanShoot is cleared below, and further releases do nothing until it is set
    // again.
    if (!mMap->shootAble() || mMap->getGameOver() || !mCanShoot || mMap->getSuccess()
        || !mMap->getPropCanShoot() || shopOpen() || mMap->getFireRaining()) {
        return;
    }
    // Without a ball nothing is fired, and the shooter stays ready.
    Ball* cur = currentBall("touchEnded", 378);
    if (!cur) {
        return;
    }
    mCanShoot = false;
    DDConfig::shareConfig()->playEffect("sounds/shoot.mp3");

    // Velocity, colour and kind are read now because the loaded ball is removed further down.
    const plat::Point velocity = shotVelocity();
    const int colour = cur->getType();
    const int kind = cur->getBallState();

    // Origin, strip and aim point are frozen in world space. The battery can turn or slide while
    // the ball flies, and pointInFireQuad(), pointInFan() and shootDir() must answer for the shot
    // as it was fired.
    mShootOrigin = mBattery->convertToWorldSpace(cur->getPosition());
    for (std::size_t i = 0; i < mLightingQuad.size(); ++i) {
        mWorldLightingQuad[i] = mBattery->convertToWorldSpace(mLightingQuad[i]);
    }
    mWorldAimPoint = mBattery->convertToWorldSpace(mAimPoint);

    Ball* ball = Ball::createBall(colour, getBallTexture(colour), Ball::kColumns, Ball::kRows, Ball::kFrames);
    if (ball) {
        ball->setBallState(kind);
        if (kind == kNormalBall) {
            if (plat::Sprite* tail = plat::Sprite::createWithTexture(getTexture2DFromCache("tail.png"))) {
                // Anchored at its lower edge on the ball's centre, so the vertical scaling in
                // shootBall() lengthens the tail away from the ball.
                tail->setAnchorPoint(plat::Point(0.5f, 0));
                tail->setPosition(18, 18);
                tail->setColor(kBallTints[colour]);
                ball->addChild(tail, -1, kTailTag);
            }
        } else if (overlayFor(kind)) {
            ball->setCurrentIndex(Ball::kPlainFrame);
            // In flight the colorful overlay spins ten times as fast as on the battery.
            addPropOverlay(ball, kind, 0.15f);
        }
        ball->setPosition(mShootOrigin);
        mMap->addChild(ball, 5);
    }
    // Removed before newBallsAfterShot(), which gives kCurBallTag to another ball; with both
    // present a lookup by tag could return the spent one.
    cur->removeFromParentAndCleanup(true);
    if (ball) {
        if (PhysicsHandler* handler = PhysicsHandler::createPhysicsHandler(ball)) {
            handler->mVelocity = velocity;
            handler->registUpdateHandler(this, &FireLayer::shootBall);
            // As a child of the ball the handler leaves together with it, and the tag lets dump()
            // tell flying balls from the map's other children.
            ball->addChild(handler, 0, kHandlerTag);
        }
        // Turns the ball's negative y towards the flight, so the tail trails. A shot straight up
        // gives atan2 0 and rotation 180, the battery's own rotation for that aim.
        ball->setRotation(std::atan2(velocity.x, velocity.y) * kRadiansToDegrees + 180);
    }

    newBallsAfterShot();
    static const int frames[] = { 0, 1, 2, 3 };
    // Four frames of 0.05 s take 0.2 s, after which the callback uncovers the new current ball.
    mBattery->animation(frames, 4, 0.05f, [this](plat::Node* node) { batteryAnimationCallback(node); });
}

// Refills the barrel with a ball that stays hidden until batteryAnimationCallback(). Normally the
// next ball moves up and a fresh one takes its place; during the arrow period the next ball is
// left untouched, ready to move up when the period is over.
void FireLayer::newBallsAfterShot()
{
    if (mMap->getContinueArrow()) {
        // The arrow period refills with arrow balls; the next ball waits.
        Ball* arrow = Ball::randomBall(Ball::kColumns, Ball::kRows, Ball::kFrames);
        if (!arrow) {
            return;
        }
        arrow->setPosition(mCurBallPos);
        arrow->setCurrentIndex(Ball::kPlainFrame);
        arrow->setBallState(kArrowBall);
        arrow->setVisible(false);
        mBattery->addChild(arrow, -1, kCurBallTag);
        mBallType = arrow->getType();
        addPropOverlay(arrow, kArrowBall, 0);
        return;
    }
    Ball* next = getNextBall();
    if (!next) {
        plat::logAssert(kSource, "touchEnded", 541);
        return;
    }
    // The tag changes before the fresh ball is added under kNextBallTag, so the two places are
    // never looked up under one tag.
    next->setTag(kCurBallTag);
    mBattery->reorderChild(next, -1);
    next->setPosition(mCurBallPos);
    next->setVisible(false);
    next->startRolling();
    mBallType = next->getType();
    Ball* fresh = mMap->notPresentBall() ? mMap->genBallInGame()
                                         : Ball::randomBall(Ball::kColumns, Ball::kRows, Ball::kFrames);
    if (fresh) {
        makeRollingBall(fresh, mNextBallPos, kNextBallTag);
    }
}

void FireLayer::batteryAnimationCallback(plat::Node*)
{
    // Back to rest: the later frames carry the fading muzzle flash.
    mBattery->setCurrentIndex(0);
    // Ends the hiding that newBallsAfterShot() began; the barrel may also be empty.
    if (Ball* cur = getCurBall()) {
        cur->setVisible(true);
    }
}

void FireLayer::shootBall(float, PhysicsHandler* handler)
{
    plat::Node* ball = handler->mNode;
    if (!ball) {
        // A motion without its ball would hold the shooter for good.
        plat::logAssert(kSource, "shootBall", 579);
        handler->unregistUpdateHandler();
        mCanShoot = true;
        return;
    }
    // Holds the ball, and through it the handler that is its child, until this step is over, as
    // the collision check may take the ball off the map.
    plat::RefPtr<plat::Node> keep(ball);
    if (plat::Node* tail = ball->getChildByTag(kTailTag)) {
        // Compared as squares, so the root is taken only once the tail has to stretch.
        const float d2 = lengthSquare(ball->getPosition(), mShootOrigin);
        if (d2 > kTailStart * kTailStart) {
            // At distance 100 the scale is 1, which joins the unstretched tail without a jump; at
            // 290 it is 190 / 380 + 1 = 1.5.
            const double scale = (std::sqrt(static_cast<double>(d2)) - kTailStart) / kTailStretch + 1.0;
            tail->setScaleY(static_cast<float>(scale));
        }
    }
    auto* fired = dynamic_cast<Ball*>(ball);
    if (!fired) {
        // Something other than a Ball cannot go through the collision check, so its motion ends
        // and the shooter is freed for the next shot.
        handler->unregistUpdateHandler();
        mCanShoot = true;
        return;
    }
    mMap->checkCollision(fired, handler);
}

// ---------------------------------------------------------------------------------
// Swapping

void FireLayer::exchangeBall()
{
    // Unlike fire(), this does not ask mCanShoot, so the loaded balls can be swapped while a shot
    // is in flight. It does need the game to have begun.
    if (!mMap->getGameBegin() || mMap->getGameOver() || mMap->getSuccess() || shopOpen()) {
        return;
    }
    Ball* cur = getCurBall();
    // A loaded prop stays in the barrel: only a normal ball may be swapped away.
    if (!cur || cur->getBallState() != kNormalBall) {
        return;
    }
    DDConfig::shareConfig()->playEffect("sounds/changeball.mp3");
    Ball* next = getNextBall();
    if (!next) {
        plat::log(plat::Priority::Info, "看看交换球的时候 会出现另外的情况.......");
        return;
    }
    // Kept before the first reorder, because `cur` then takes over the z order of `next`. Both
    // balls are held by pointer, so their sharing a tag for a moment does no harm.
    const int curZ = cur->getZOrder();
    cur->setPosition(mNextBallPos);
    cur->setTag(kNextBallTag);
    mBattery->reorderChild(cur, next->getZOrder());
    next->setTag(kCurBallTag);
    mBattery->reorderChild(next, curZ);
    next->setPosition(mCurBallPos);
}

// ---------------------------------------------------------------------------------
// Aim of the props

bool FireLayer::pointInQuad(const plat::Point& p, const plat::Point& a, const plat::Point& b,
    const plat::Point& c, const plat::Point& d)
{
    // Each term asks whether p lies on the forward side of a corner along the edge leaving it,
    // which together bound a rectangle; the border counts as inside. The corners must follow one
    // another around it, in either direction. For (0,0), (10,0), (10,10), (0,10) the point (4,3)
    // gives 40, 30, 60 and 70 and is inside, while (12,3) gives -20 in the third term and is
    // outside.
    return (p - a).dot(b - a) >= 0 && (p - b).dot(c - b) >= 0 && (p - c).dot(d - c) >= 0
        && (p - d).dot(a - d) >= 0;
}

// Tests against the strip of the last shot fired, not against the present aim.
bool FireLayer::pointInFireQuad(const plat::Point& p) const
{
    return pointInQuad(
        p, mWorldLightingQuad[0], mWorldLightingQuad[1], mWorldLightingQuad[2], mWorldLightingQuad[3]);
}

// `direction` must have length 1, as shootDir() returns it, so that the dot product is a cosine. A
// limit of 0.866 accepts about 30 degrees to either side, at whatever distance from the origin.
bool FireLayer::pointInFan(const plat::Point& direction, const plat::Point& p, float cosLimit) const
{
    const plat::Point u = (p - mShootOrigin).normalize();
    return direction.dot(u) >= cosLimit;
}

// Direction of the last shot, from the points frozen in fire(); later turns of the battery do not
// change it.
plat::Point FireLayer::shootDir() const
{
    return (mWorldAimPoint - mShootOrigin).normalize();
}

void FireLayer::playLightingAnimation()
{
    static const int frames[] = { 0, 1, 2, 3, 4, 5 };
    plat::Node* layer = effectLayer();
    AnimationSprite* bolt
        = AnimationSprite::createAnimationSprite(getTexture2DFromCache("lighting_animation.png"), 6, 1, 6);
    if (!layer || !bolt) {
        return;
    }
    bolt->setPosition(mBattery->getPosition());
    bolt->setAnchorPoint(plat::Point(0.5f, 0));
    bolt->setScale(2.5f);
    // The bolt is anchored at its lower edge and reaches along its own positive y, so it needs
    // half a turn to follow the barrel.
    bolt->setRotation(mBattery->getRotation() + 180);
    layer->addChild(bolt, 4);
    // Six frames of 0.1 s, then Chain::removeNode gets the sprite as the end callback.
    bolt->animation(frames, 6, 0.1f, &Chain::removeNode);
    LightningStrike::show(layer, mWorldLightingQuad);
}

void FireLayer::playFogAnimation(int colour)
{
    static const int frames[] = { 0, 1, 2 };
    plat::log(plat::Priority::Debug, "pType : %d", colour);
    AnimationSprite* fog
        = AnimationSprite::createAnimationSprite(getTexture2DFromCache("fog_animation.png"), 3, 1, 3);
    if (!fog) {
        return;
    }
    fog->setPosition(mBattery->getPosition());
    fog->setRotation(mBattery->getRotation());
    // Anchored near its upper edge, the picture reaches along negative y like the barrel and takes
    // the battery's rotation without the half turn the bolt needs.
    fog->setAnchorPoint(plat::Point(0.5f, 0.9333333f));
    fog->setScale(2.5f);
    // A colour outside the tint table leaves the fog untinted instead of reading past the table.
    if (colour >= 0 && colour < kBallColorCount) {
        fog->setColor(kBallTints[colour]);
    }
    addChild(fog, mBattery->getZOrder() - 1);
    fog->animation(frames, 3, 0.1f, &Chain::removeNode);
}

// ---------------------------------------------------------------------------------
// Loading a prop

void FireLayer::removeExtraBall(Ball* ball)
{
    if (!ball) {
        return;
    }
    // Walks the overlay tags as one unbroken range, and the inner loop also clears several
    // overlays under the same tag.
    for (int tag = kMagicOverlayTag; tag <= kArrowOverlayTag; ++tag) {
        while (ball->getChildByTag(tag)) {
            ball->removeChildByTag(tag);
        }
    }
}

// Shared path of the prop loaders. The ball keeps its colour but stops rolling, since the overlay
// brings the movement. Old overlays go before the new one is added, so choosing another prop
// replaces the first instead of stacking on it.
void FireLayer::loadCurBall(int kind, const char* function, int line)
{
    Ball* cur = currentBall(function, line);
    if (!cur) {
        return;
    }
    cur->pauseAnimation();
    cur->setCurrentIndex(Ball::kPlainFrame);
    cur->setBallState(kind);
    removeExtraBall(cur);
    addPropOverlay(cur, kind, 1.5f);
}

void FireLayer::changeCurBallMagic()
{
    loadCurBall(kMagicBall, "changeCurBallMagic", 626);
}

void FireLayer::changeCurBallColorFul()
{
    loadCurBall(kColorfulBall, "changeCurBallColorFul", 646);
}

void FireLayer::changeCurBallLighting()
{
    loadCurBall(kLightingBall, "changeCurBallLighting", 675);
}

void FireLayer::changeCurBallBoom()
{
    loadCurBall(kBoomBall, "changeCurBallBoom", 697);
}

void FireLayer::changeCurBallFog()
{
    loadCurBall(kFogBall, "changeCurBallFog", 716);
}

void FireLayer::changeCurBallArrow()
{
    loadCurBall(kArrowBall, "changeCurBallArrow", 770);
    if (Ball* cur = getCurBall()) {
        cur->setCurrentIndex(Ball::kPlainFrame);
    }
}

void FireLayer::changeCurBallType(int colour)
{
    Ball* cur = currentBall("changeCurBallType", 738);
    if (!cur) {
        return;
    }
    // Type and texture change together: fire() builds the flying ball from the type, so the loaded
    // picture has to match it. The prop state is left as it is.
    cur->setType(colour);
    cur->updateTexture(getBallTexture(colour));
}

// ---------------------------------------------------------------------------------
// Dump

Json::Value FireLayer::dump() const
{
    Json::Value out(Json::objectValue);
    // An empty place is written as JSON null, so the keys "current" and "next" are present in
    // every dump.
    auto ballEntry = [](const Ball* ball) {
        Json::Value entry(Json::nullValue);
        if (ball) {
            entry = Json::Value(Json::objectValue);
            entry["colour"] = ball->getType();
            entry["kind"] = ball->getBallState();
            entry["visible"] = ball->isVisible();
        }
        return entry;
    };
    out["x"] = mBattery->getPositionX();
    out["y"] = mBattery->getPositionY();
    out["rotation"] = mBattery->getRotation();
    out["canShoot"] = mCanShoot;
    out["current"] = ballEntry(getCurBall());
    out["next"] = ballEntry(getNextBall());
    Json::Value flying(Json::arrayValue);
    // A flying ball is a map child that is a Ball and carries a handler under kHandlerTag;
    // children lacking either are skipped.
    for (const plat::Node* child : mMap->getChildren()) {
        const auto* handler = dynamic_cast<const PhysicsHandler*>(child->getChildByTag(kHandlerTag));
        const auto* ball = dynamic_cast<const Ball*>(child);
        if (!handler || !ball) {
            continue;
        }
        Json::Value entry = ballEntry(ball);
        entry["x"] = ball->getPositionX();
        entry["y"] = ball->getPositionY();
        entry["vx"] = handler->mVelocity.x;
        entry["vy"] = handler->mVelocity.y;
        flying.append(entry);
    }
    out["flying"] = flying;
    return out;
}
