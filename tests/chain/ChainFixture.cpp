/*
 * Builds the headless world the chain tests run in and the chains and balls they put there. SetUp
 * starts the game, fills the texture cache, runs a scene and makes the recording listener the
 * current one; a callback on the playfield then updates each chain in the listener's list every
 * frame. Chains made here join that list, so they move as soon as a test runs frames. The
 * remaining functions read back positions, colours and sounds.
 */
#include "ChainFixture.h"
#include "PlayImages.h"

#include "common/Util.h"

#include "platform/core/Director.h"
#include "platform/core/TextureCache.h"

void ChainFixture::SetUp()
{
    mGame = std::make_unique<HeadlessGame>("chain-resources", playImages(),
        std::vector<std::string> { "collision", "blast", "prop_appear", "back", "ice", "suc_boom" });
    mHarness = &mGame->harness();
    mResourceDir = mGame->resourceDir();
    // What the loading screen keeps cached; the banners by their language's path.
    for (const HeadlessGame::Image& image : playImages()) {
        plat::TextureCache::getInstance()->addImage(
            image.name.find('/') == std::string::npos ? image.name : "images/" + image.name);
    }

    mScene = plat::Scene::create();
    plat::Director::getInstance()->runWithScene(mScene);
    mPlayfield = plat::Layer::create();
    mScene->addChild(mPlayfield);
    mEffects = plat::Node::create();
    mScene->addChild(mEffects, 10);
    mListener.effects = mEffects;
    mListener.playfield = mPlayfield;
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
    // The list holds plain pointers to chains that live in the scene, and mHarness points into
    // mGame, so both are dropped before the game is destroyed.
    mListener.chains.clear();
    mHarness = nullptr;
    mGame.reset();
}

Chain* ChainFixture::makeChain(int points, int startZOrder)
{
    // Point i lies at x = i, so on this path a ball's path index is also its x position.
    return makeChainAlong(
        points, [](int i) { return std::make_unique<NodePoint>(static_cast<float>(i), 400.0f, 180.0f); },
        startZOrder);
}

Chain* ChainFixture::makeChainAlong(
    int points, const std::function<std::unique_ptr<NodePoint>(int)>& pointAt, int startZOrder)
{
    Chain* chain = Chain::create();
    chain->setStartZOrder(startZOrder);
    chain->setOppositeZOrder(Chain::oppositeZorder(startZOrder));
    for (int i = 0; i < points; ++i) {
        chain->mNodePoints.push_back(pointAt(i));
    }
    chain->setTotalPointsCount(points);
    // The end index lies before the last point: with the usual 1000 points it is 963, while the
    // path runs on to 999.
    chain->setEndPointIndex(points - 37);
    chain->markPath();
    mPlayfield->addChild(chain, 100);
    mListener.chains.push_back(chain);
    return chain;
}

Ball* ChainFixture::makeBall(int colour, int kind)
{
    // The ball comes back without a parent; the caller adds it to the playfield or places it on a
    // chain.
    Ball* ball = Ball::createBall(colour, getBallTexture(colour), Ball::kColumns, Ball::kRows, Ball::kFrames);
    ball->setBallState(kind);
    return ball;
}

std::vector<Ball*> ChainFixture::placeBalls(
    Chain* chain, const std::vector<int>& indices, const std::vector<int>& colours)
{
    std::vector<Ball*> balls;
    // A colour list shorter than the indices is filled up by position: three balls with colours {
    // 2 } become 2, 1, 0.
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Neighbours differ in colour unless told otherwise, so nothing matches by accident.
        Ball* ball = makeBall(i < colours.size() ? colours[i] : static_cast<int>(i % 2));
        chain->placeBall(ball, indices[i]);
        mPlayfield->addChild(ball, ball->getZOrder());
        // Balls go straight into the list in the order given, without a search for gaps; a test
        // that needs those entries calls checkJointBack afterwards.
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
        // The first test accepts lines that begin with playEffect, the second finds the file name
        // anywhere in them, so part of a name matches too.
        if (line.rfind("playEffect", 0) == 0 && line.find(file) != std::string::npos) {
            ++n;
        }
    }
    return n;
}
