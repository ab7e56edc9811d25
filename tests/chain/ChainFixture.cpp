#include "ChainFixture.h"
#include "FakeImage.h"
#include "GameGlobals.h"

#include "progress/DDConfig.h"
#include "common/GameRes.h"
#include "common/Util.h"

#include "platform/backend/headless/RecordingAudioBackend.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/TextureCache.h"

#include <cstdlib>
#include <fstream>

namespace {

struct FakeImage {
    std::string name;
    int width; // pixels, twice the design points
    int height;
};

std::vector<FakeImage> fakeImages()
{
    std::vector<FakeImage> images;
    for (int c = 1; c <= 5; ++c) {
        images.push_back({ "ball_" + std::to_string(c) + ".png", 360, 576 });
        images.push_back({ "ball_" + std::to_string(c) + "_animation.png", 432, 288 });
    }
    for (const char* effect : { "back_prop_effect.png", "pause_prop_effect.png", "magic_prop_effect.png",
             "lighting_prop_effect.png", "fog_pro_effect.png", "colorful_prop_effect.png",
             "boom_prop_effect.png", "arrow_prop_effect.png", "fire_prop_effect.png" }) {
        images.push_back({ effect, 100, 100 });
    }
    for (const char* jewel : { "red_jewels.png", "yellow_jewels.png", "blue_jewels.png", "green_jewels.png",
             "purple_jewels.png", "mix_jewels.png" }) {
        images.push_back({ jewel, 80, 80 });
    }
    images.push_back({ "begin_star.png", 56, 56 });
    images.push_back({ "eddy.png", 128, 128 });
    images.push_back({ "coin_tag.png", 80, 80 });
    images.push_back({ "suc_effect.png", 480, 96 });
    images.push_back({ "pause_animation.png", 80, 80 });
    images.push_back({ "add_score_number.png", 660, 52 });
    images.push_back({ "jewels_bottom_effect.png", 192, 192 });
    images.push_back({ "pro_rise_animation.png", 288, 256 });
    images.push_back({ "en/combo.png", 400, 70 });
    images.push_back({ "en/cel.png", 400, 70 });
    return images;
}

} // namespace

void ChainFixture::SetUp()
{
    mHarness = std::make_unique<plat::HeadlessHarness>();
    resetGameGlobals();

    mResourceDir = plat::FileUtils::getInstance()->getWritablePath() + "chain-resources/";
    for (const FakeImage& image : fakeImages()) {
        writeFakePng(mResourceDir + "images/" + image.name, image.width, image.height);
    }
    for (const char* sound : { "collision", "blast", "prop_appear", "back", "ice", "suc_boom" }) {
        plat::FileUtils::createDirectories(mResourceDir + "sounds");
        std::ofstream(mResourceDir + "sounds/" + sound + ".mp3") << "ID3";
    }
    plat::FileUtils::getInstance()->setResourceRoot(mResourceDir);
    plat::FileUtils::getInstance()->addSearchPath("images");
    for (const FakeImage& image : fakeImages()) {
        const bool language = image.name.rfind("en/", 0) == 0;
        plat::TextureCache::getInstance()->addImage(language ? "images/" + image.name : image.name);
    }

    mScene = plat::Scene::create();
    plat::Director::getInstance()->runWithScene(mScene);
    mPlayfield = plat::Layer::create();
    mScene->addChild(mPlayfield);
    mEffects = plat::Node::create();
    mScene->addChild(mEffects, 10);
    mListener.effects = mEffects;
    ChainListener::setCurrent(&mListener);
    mPlayfield->schedule(
        [this](float dt) {
            for (Chain* chain : mListener.chains) {
                chain->updateChain(dt);
            }
        },
        "frame");
}

void ChainFixture::TearDown()
{
    mListener.chains.clear();
    mHarness.reset();
    resetGameGlobals();
}

Chain* ChainFixture::makeChain(int points, int startZOrder)
{
    Chain* chain = Chain::create();
    chain->setStartZOrder(startZOrder);
    chain->setOppositeZOrder(Chain::oppositeZorder(startZOrder));
    for (int i = 0; i < points; ++i) {
        chain->mNodePoints.push_back(std::make_unique<NodePoint>(static_cast<float>(i), 400.0f, 180.0f));
    }
    chain->setTotalPointsCount(points);
    chain->setEndPointIndex(points - 37);
    chain->markPath();
    mPlayfield->addChild(chain, 100);
    mListener.chains.push_back(chain);
    return chain;
}

Ball* ChainFixture::makeBall(int colour, int kind)
{
    Ball* ball = Ball::createBall(colour, getBallTexture(colour), Ball::kColumns, Ball::kRows, Ball::kFrames);
    ball->setBallState(kind);
    return ball;
}

std::vector<Ball*> ChainFixture::placeBalls(
    Chain* chain, const std::vector<int>& indices, const std::vector<int>& colours)
{
    std::vector<Ball*> balls;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Neighbours differ in colour unless told otherwise, so nothing matches by accident.
        Ball* ball = makeBall(i < colours.size() ? colours[i] : static_cast<int>(i % 2));
        chain->placeBall(ball, indices[i]);
        mPlayfield->addChild(ball, ball->getZOrder());
        chain->mBalls.emplace_back(ball);
        balls.push_back(ball);
    }
    return balls;
}

std::vector<int> ChainFixture::pathIndices(const Chain* chain) const
{
    std::vector<int> out;
    for (const auto& ball : chain->mBalls) {
        out.push_back(ball->mPathIndex);
    }
    return out;
}

std::vector<int> ChainFixture::colours(const Chain* chain) const
{
    std::vector<int> out;
    for (const auto& ball : chain->mBalls) {
        out.push_back(ball->getType());
    }
    return out;
}

int ChainFixture::soundsPlayed(const std::string& file) const
{
    int n = 0;
    for (const auto& line : mHarness->audio().calls()) {
        if (line.rfind("playEffect", 0) == 0 && line.find(file) != std::string::npos) {
            ++n;
        }
    }
    return n;
}
