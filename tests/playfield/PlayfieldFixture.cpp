/*
 * Builds a small headless game for each playfield test and offers shortcuts to set up situations
 * that normal play would take long to reach. Levels are written as JSON and read back by the map,
 * while chains and balls can also be laid by hand on straight paths. startLevel has to come before
 * addChain, placeBalls and launch, because these work on the map and shooter it creates. The sound
 * counters read what the game recorded, so tests can check effects without any audio.
 */
#include "PlayfieldFixture.h"
#include "PlayImages.h"

#include "playfield/PropFactory.h"
#include "common/Util.h"

#include <cstdio>

namespace {

// The names have no folder or extension; soundsPlayed adds both when it compares.
const std::vector<std::string> kSounds
    = { "shoot", "changeball", "collision", "blast", "prop_appear", "back", "ice", "pro_click", "magic",
          "lighting", "fog", "bomb", "fire", "fire_destory", "rolling", "pathhint", "suc_boom" };

} // namespace

void PlayfieldTest::SetUp()
{
    mGame = std::make_unique<HeadlessGame>("playfield-resources", playImages(), kSounds);
    mHarness = &mGame->harness();
    mResourceDir = mGame->resourceDir();
    // The images are cached before any level starts, because a shooter whose image isn't loaded is
    // refused.
    mGame->cacheImages(playImages());
    mScene = plat::Scene::create();
    mGame->runWithScene(mScene);
}

void PlayfieldTest::TearDown()
{
    // The pointers are cleared before the game is destroyed, so none of them outlives what it
    // refers to.
    mScene = nullptr;
    mMap = nullptr;
    mFire = nullptr;
    mHarness = nullptr;
    mGame.reset();
}

// Each path is a level line of three points, the first at y 300 and each further one 100 higher.
// Paths and their z orders grow in the same loop, so both lists have the same length.
std::string PlayfieldTest::levelJson(int gameType, const std::vector<plat::Point>& places, int paths)
{
    std::string json = "{\"gametype\": " + std::to_string(gameType) + ", \"batterys\": [";
    for (std::size_t i = 0; i < places.size(); ++i) {
        char entry[160];
        std::snprintf(entry, sizeof entry,
            "%s{\"x\": %.1f, \"y\": %.1f, \"zorder\": 5, \"rotation\": 0, \"pic_name\": \"battery.png\"}",
            i ? ", " : "", static_cast<double>(places[i].x), static_cast<double>(places[i].y));
        json += entry;
    }
    json += "], \"points\": [";
    std::string zOrders;
    for (int p = 0; p < paths; ++p) {
        const int y = 300 + 100 * p;
        json += std::string(p ? ", " : "") + "[{\"x\": 0, \"y\": " + std::to_string(y)
            + "}, {\"x\": 200, \"y\": " + std::to_string(y) + "}, {\"x\": 400, \"y\": " + std::to_string(y)
            + "}]";
        zOrders += std::string(p ? ", " : "") + "{\"zorder\": 4}";
    }
    return json + "], \"startzorders\": [" + zOrders
        + "], \"init_ball_count\": 10, \"total_ball_count\": 20}";
}

void PlayfieldTest::writeLevel(int level, const std::string& json)
{
    mGame->writeLevel(level, json);
}

// Returns false if the shooter is refused; the map is then already in the scene and mFire is null.
bool PlayfieldTest::startLevel(int level, int gameType, std::vector<plat::Point> places)
{
    writeLevel(level, levelJson(gameType, places));
    mMap = Map::create(level);
    mScene->addChild(mMap, 1);
    // Hand-laid chains come after the level was read: no prop balls unless a test asks.
    mMap->getPropFactory()->setPropTime(1.0e6f);
    mFire = FireLayer::create(mMap);
    if (!mFire) {
        return false;
    }
    mScene->addChild(mFire, 3);
    return true;
}

// Builds a chain already in normal play, skipping stars and roll-in. Point i lies at x = i, so a
// path index is also an x position, and a speed of 1 moves the balls one pixel per frame.
Chain* PlayfieldTest::addChain(float y, int points, int startZOrder)
{
    Chain* chain = Chain::create();
    chain->setStartZOrder(startZOrder);
    chain->setOppositeZOrder(Chain::oppositeZorder(startZOrder));
    for (int i = 0; i < points; ++i) {
        chain->mNodePoints.push_back(std::make_unique<NodePoint>(static_cast<float>(i), y, 180.0f));
    }
    chain->setTotalPointsCount(points);
    // With 1000 points the end index is 963, which is 36 points, one ball width, before the last
    // index 999.
    chain->setEndPointIndex(points - 37);
    chain->markPath();
    // No balls are to come, so the progress and the end of the level depend only on what a test
    // lays down.
    chain->setLevelTotalBall(0);
    chain->setInitRollInBallCount(0);
    mMap->addChain(chain);
    chain->setCurState(chain->getGameState());
    chain->setCurSpeed(1);
    chain->setReadyForShot(true);
    chain->setCanUseProp(true);
    return chain;
}

Ball* PlayfieldTest::makeBall(int colour, int kind)
{
    Ball* ball = Ball::createBall(colour, getBallTexture(colour), Ball::kColumns, Ball::kRows, Ball::kFrames);
    ball->setBallState(kind);
    return ball;
}

// Balls join the chain in the order given and the last one counts as the head, so indices should
// rise. Lists shorter than the indices are filled up with alternating colours 0 and 1 and with
// kind 0.
std::vector<Ball*> PlayfieldTest::placeBalls(Chain* chain, const std::vector<int>& indices,
    const std::vector<int>& colours, const std::vector<int>& kinds)
{
    std::vector<Ball*> balls;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Neighbours differ in colour unless told otherwise, so nothing matches by accident.
        Ball* ball = makeBall(
            i < colours.size() ? colours[i] : static_cast<int>(i % 2), i < kinds.size() ? kinds[i] : 0);
        chain->placeBall(ball, indices[i]);
        mMap->addChild(ball, ball->getZOrder());
        chain->mBalls.emplace_back(ball);
        balls.push_back(ball);
    }
    return balls;
}

// Puts a ball in flight without using the shooter's touch handling. The handler carries the tag by
// which tests see that the ball is still flying.
PhysicsHandler* PlayfieldTest::launch(Ball* ball, const plat::Point& at, const plat::Point& velocity)
{
    ball->setPosition(at);
    mMap->addChild(ball, Map::kFiredBallZOrder);
    PhysicsHandler* handler = PhysicsHandler::createPhysicsHandler(ball);
    handler->mVelocity = velocity;
    handler->registUpdateHandler(mFire, &FireLayer::shootBall);
    ball->addChild(handler, 0, FireLayer::kHandlerTag);
    return handler;
}

int PlayfieldTest::soundsPlayed(const std::string& file) const
{
    int n = 0;
    for (const std::string& played : mGame->effectsPlayed()) {
        // The whole path is compared, so counting "fire" doesn't include "fire_destory".
        n += played == "sounds/" + file + ".mp3" ? 1 : 0;
    }
    return n;
}

// Counts stops of all effects together, so a test should compare the count before and after a
// step.
int PlayfieldTest::soundsStopped() const
{
    return static_cast<int>(mHarness->audio().count("stopEffect"));
}

// Climbs from the node to its topmost parent. A null or detached node gives false, and the scene
// itself gives true.
bool PlayfieldTest::onStage(const plat::Node* node) const
{
    for (const plat::Node* up = node; up; up = up->getParent()) {
        if (up == mScene) {
            return true;
        }
    }
    return false;
}
