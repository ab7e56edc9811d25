#include "PlayfieldFixture.h"
#include "FakeImage.h"

#include "ChainListener.h"
#include "DDConfig.h"
#include "GameRes.h"
#include "MapUtil.h"
#include "PropFactory.h"
#include "Util.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/TextureCache.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

struct FakeImage {
    std::string name;
    int width; // design points; the files are twice as large
    int height;
};

std::vector<FakeImage> fakeImages()
{
    std::vector<FakeImage> images;
    for (int c = 1; c <= 5; ++c) {
        images.push_back({ "ball_" + std::to_string(c) + ".png", 180, 288 });
        images.push_back({ "ball_" + std::to_string(c) + "_animation.png", 216, 144 });
    }
    for (const char* name : kPropEffectImageNames) {
        images.push_back({ name, 50, 50 });
    }
    for (const char* name : { "symbol_magic.png", "symbol_lighting.png", "symbol_fog.png", "symbol_color.png",
             "symbol_boom.png", "symbol_arrow.png" }) {
        images.push_back({ name, 36, 36 });
    }
    const FakeImage fixed[] = {
        { "battery.png", 160, 200 },
        { "battery_plate.png", 100, 100 },
        { "tail.png", 24, 80 },
        { "shootable_magic.png", 108, 72 },
        { "shootable_lighting.png", 108, 72 },
        { "shootable_fog.png", 108, 72 },
        { "shootable_colorful.png", 36, 36 },
        { "shootable_bomb.png", 72, 72 },
        { "shootable_arrow.png", 180, 36 },
        { "lighting_animation.png", 240, 400 },
        { "fog_animation.png", 288, 120 },
        { "boom_ball_animation.png", 600, 400 },
        { "meteor_move.png", 40, 112 },
        { "meteor_animation.png", 128, 128 },
        { "pro_rise_animation.png", 144, 128 },
        { "begin_star.png", 28, 28 },
        { "eddy.png", 64, 64 },
        { "pause_animation.png", 40, 40 },
        { "add_score_number.png", 330, 26 },
        { "coin_tag.png", 40, 40 },
        { "suc_effect.png", 240, 48 },
    };
    images.insert(images.end(), std::begin(fixed), std::end(fixed));
    return images;
}

const char* const kSounds[]
    = { "shoot", "changeball", "collision", "blast", "prop_appear", "back", "ice", "pro_click", "magic",
          "lighting", "fog", "bomb", "fire", "fire_destory", "rolling", "pathhint", "suc_boom" };

} // namespace

void PlayfieldTest::SetUp()
{
    mHarness = std::make_unique<plat::HeadlessHarness>();
    plat::setLogToStderr(false);
    plat::setLogCapture(true);
    DDConfig::purgeConfig();
    GameRes::InitGameRes(plat::LanguageType::English);
    srand48(1234);

    mResourceDir = plat::FileUtils::getInstance()->getWritablePath() + "playfield-resources/";
    for (const FakeImage& image : fakeImages()) {
        writeFakePng(mResourceDir + "images/" + image.name, image.width * 2, image.height * 2);
    }
    plat::FileUtils::createDirectories(mResourceDir + "sounds");
    for (const char* sound : kSounds) {
        std::ofstream(mResourceDir + "sounds/" + sound + ".mp3") << "ID3";
    }
    plat::FileUtils::getInstance()->setResourceRoot(mResourceDir);
    plat::FileUtils::getInstance()->addSearchPath("images");
    for (const FakeImage& image : fakeImages()) {
        plat::TextureCache::getInstance()->addImage(image.name);
    }
    mScene = plat::Scene::create();
    plat::Director::getInstance()->runWithScene(mScene);
}

void PlayfieldTest::TearDown()
{
    mHarness.reset();
    ChainListener::setCurrent(nullptr);
    DDConfig::purgeConfig();
}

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
    const std::string path = mResourceDir + MapUtil::levelFileName(level);
    plat::FileUtils::createDirectories(path.substr(0, path.rfind('/')));
    std::ofstream(path) << json;
}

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

Chain* PlayfieldTest::addChain(float y, int points, int startZOrder)
{
    Chain* chain = Chain::create();
    chain->setStartZOrder(startZOrder);
    chain->setOppositeZOrder(Chain::oppositeZorder(startZOrder));
    for (int i = 0; i < points; ++i) {
        chain->mNodePoints.push_back(new NodePoint(static_cast<float>(i), y, 180.0f));
    }
    chain->setTotalPointsCount(points);
    chain->setEndPointIndex(points - 37);
    chain->markPath();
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
    for (const auto& line : mHarness->audio().calls()) {
        if (line.rfind("playEffect", 0) == 0 && line.find("sounds/" + file + ".mp3") != std::string::npos) {
            ++n;
        }
    }
    return n;
}

int PlayfieldTest::soundsStopped() const
{
    return static_cast<int>(mHarness->audio().count("stopEffect"));
}

bool PlayfieldTest::onStage(const plat::Node* node) const
{
    for (const plat::Node* up = node; up; up = up->getParent()) {
        if (up == mScene) {
            return true;
        }
    }
    return false;
}
