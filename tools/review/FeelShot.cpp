// Frame sequences of how play feels, each moment at 1x and 2x, into one folder:
//
//     glimreview feel RESOURCES LEVEL OUTDIR [SCALE]
//
// SCALE 2 draws on a canvas twice the design size, as a 2x window does (NAME@2x.png).
// aim-COLOUR: the aim guide in each ball colour, resting on a ball of the first chain;
// match-NN: a shot that makes a run of three; combo-NN: a shot whose run closes four
// gaps one after another; fog-NN, lightning-NN: the two props fired from the shooter;
// pause-NN, back-NN, fire-NN: the props fired from the HUD, from their start to their end.
// Every sequence is a frame every few sixtieths of a second, numbered from the moment it
// starts.

#include "chain/Ball.h"
#include "chain/Chain.h"
#include "common/Util.h"
#include "play/GameScene.h"
#include "playfield/AimGuide.h"
#include "playfield/FireLayer.h"
#include "playfield/Map.h"
#include "playfield/ShotForecast.h"
#include "progress/DDConfig.h"

#include "OffscreenStage.h"
#include "Subcommands.h"

#include "platform/core/FileUtils.h"
#include "platform/core/TextureCache.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

const char* const kColourNames[kBallColorCount] = { "red", "yellow", "blue", "green", "purple" };
constexpr std::size_t kLongEnough = 22;

class FeelReel {
public:
    FeelReel(review::OffscreenStage& stage, std::string out)
        : mStage(stage)
        , mOut(std::move(out))
    {
    }

    bool start(int level)
    {
        mScene = mStage.playLevel(level);
        if (!mScene) {
            return false;
        }
        mMap = mScene->getMap();
        mFire = mScene->getFireLayer();
        // Past the start tips and the roll-in, until the shooter may fire at a chain long
        // enough for a combo of four.
        auto longest = [this] {
            std::size_t most = 0;
            for (const Chain* chain : mMap->getChains()) {
                most = std::max(most, chain->mBalls.size());
            }
            return most;
        };
        for (int i = 0; i < 2400 && !(mMap && mMap->getCanUseProp() && ready() && longest() >= kLongEnough); ++i) {
            frame();
        }
        return mMap && mFire && ready();
    }

    bool ready() const { return mMap->shootAble() && mFire->getCanShoot() && mMap->getPropCanShoot(); }
    void untilReady()
    {
        for (int i = 0; i < 900 && !ready(); ++i) {
            frame();
        }
    }
    void frame()
    {
        plat::TextureCache::getInstance()->waitForWorkers();
        mStage.runFrame();
    }
    void save(const std::string& name)
    {
        if (!mStage.save(mOut + name + mSuffix + ".png")) {
            mStatus = 1;
        }
    }
    void setSuffix(std::string suffix) { mSuffix = std::move(suffix); }
    // `count` pictures `every` frames apart, starting with the frame after `act`.
    void sequence(const std::string& name, int count, int every, const std::function<void()>& act)
    {
        act();
        for (int i = 0; i < count; ++i) {
            frame();
            char suffix[16];
            std::snprintf(suffix, sizeof suffix, "-%02d", i);
            save(name + suffix);
            for (int k = 1; k < every; ++k) {
                frame();
            }
        }
        untilReady();
    }

    // The middle ball of the first chain with balls on the upper level.
    plat::Point target() const
    {
        for (const Chain* chain : mMap->getChains()) {
            for (std::size_t i = chain->mBalls.size() / 2; i < chain->mBalls.size(); ++i) {
                const Ball* ball = chain->mBalls[i].get();
                if (ball->getZOrder() == 4 && ball->getPositionY() > 120 && ball->getPositionY() < 760) {
                    return ball->getPosition();
                }
            }
        }
        return plat::Point(240, 600);
    }
    const ShotForecast* aimAt(const plat::Point& at)
    {
        mStage.harness().touchBegin(at);
        frame();
        const AimGuide* guide = mFire->getAimGuide();
        return guide && guide->forecast().chain() ? &guide->forecast() : nullptr;
    }

    // Colours the balls around where the shot goes in: `behind` from the seam towards the
    // tail, `ahead` from it towards the head, then fires.
    bool shootInto(const std::vector<int>& behind, const std::vector<int>& ahead, int shot)
    {
        mFire->changeCurBallType(shot);
        const int needBehind = static_cast<int>(behind.size());
        const int needAhead = static_cast<int>(ahead.size());
        // The first ball to aim at that has room for the pattern on both sides of where
        // the shot goes in.
        for (const Chain* candidate : mMap->getChains()) {
            const int balls = static_cast<int>(candidate->mBalls.size());
            for (int j = needBehind; j + needAhead <= balls; ++j) {
                const Ball* aimed = candidate->mBalls[static_cast<std::size_t>(j)].get();
                if (aimed->getZOrder() != 4) {
                    continue;
                }
                const plat::Point at = aimed->getPosition();
                const ShotForecast* forecast = aimAt(at);
                if (!forecast) {
                    mStage.harness().touchCancel(at);
                    continue;
                }
                Chain* chain = forecast->chain();
                const int seam = forecast->tailSide() ? forecast->index() : forecast->index() + 1;
                if (seam - needBehind < 0 || seam + needAhead > static_cast<int>(chain->mBalls.size())) {
                    mStage.harness().touchCancel(at);
                    continue;
                }
                auto paint = [&](int index, int colour) {
                    Ball* ball = chain->mBalls[static_cast<std::size_t>(index)].get();
                    ball->setBallState(0);
                    ball->setType(colour);
                    ball->updateTexture(getBallTexture(colour));
                };
                for (int k = 0; k < needBehind; ++k) {
                    paint(seam - 1 - k, behind[static_cast<std::size_t>(k)]);
                }
                for (int k = 0; k < needAhead; ++k) {
                    paint(seam + k, ahead[static_cast<std::size_t>(k)]);
                }
                mStage.harness().touchEnd(at);
                return true;
            }
        }
        return false;
    }

    int status() const { return mStatus; }
    Map* map() const { return mMap; }
    FireLayer* fire() const { return mFire; }
    review::OffscreenStage& stage() { return mStage; }

private:
    review::OffscreenStage& mStage;
    std::string mOut;
    std::string mSuffix;
    GameScene* mScene = nullptr;
    Map* mMap = nullptr;
    FireLayer* mFire = nullptr;
    int mStatus = 0;
};

} // namespace

int reviewFeel(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: glimreview feel RESOURCES LEVEL OUTDIR [SCALE]\n");
        return 2;
    }
    const int level = std::atoi(argv[2]);
    const std::string out = std::string(argv[3]) + "/";
    const int scale = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, 4) : 1;
    review::OffscreenStage stage(argv[1], plat::LanguageType::English, scale);
    if (!stage.isOpen()) {
        return 1;
    }
    plat::FileUtils::createDirectories(out);
    stage.cacheLoadingScreenImages();
    DDConfig::shareConfig()->setSound(false);
    DDConfig::shareConfig()->setMusic(false);
    for (int prop = 0; prop < kPropTotal; ++prop) {
        DDConfig::shareConfig()->addPropCount(prop, 5);
    }
    AimGuide::setEnabled(true);
    srand48(level);

    FeelReel reel(stage, out);
    if (scale > 1) {
        reel.setSuffix("@" + std::to_string(scale) + "x");
    }
    if (!reel.start(level)) {
        std::fprintf(stderr, "level %d does not come to a shot\n", level);
        return 1;
    }

    for (int colour = 0; colour < kBallColorCount; ++colour) {
        reel.fire()->changeCurBallType(colour);
        const plat::Point at = reel.target();
        reel.aimAt(at);
        reel.frame();
        reel.save(std::string("aim-") + kColourNames[colour]);
        stage.harness().touchCancel(at);
    }

    // A run of three: red either side of the seam, something else beyond.
    reel.sequence("match", 12, 3, [&] {
        if (!reel.shootInto({ 0, 2 }, { 0, 3 }, 0)) {
            std::fprintf(stderr, "no ball to aim the match at\n");
        }
    });
    reel.untilReady();

    // Four gaps close one after another: each pair ahead meets a single ball behind.
    reel.sequence("combo", 60, 4, [&] {
        if (!reel.shootInto({ 0, 1, 2, 3, 4, 0 }, { 0, 1, 1, 2, 2, 3, 3, 4, 4, 1 }, 0)) {
            std::fprintf(stderr, "no ball to aim the combo at\n");
        }
    });
    reel.untilReady();

    auto fireProp = [&](const char* name, const std::function<void()> load) {
        reel.sequence(name, 14, 3, [&] {
            load();
            const plat::Point at = reel.target();
            reel.aimAt(at);
            stage.harness().touchEnd(at);
        });
    };
    fireProp("fog", [&] {
        reel.fire()->changeCurBallType(4);
        reel.fire()->changeCurBallFog();
    });
    fireProp("lightning", [&] { reel.fire()->changeCurBallLighting(); });

    reel.sequence("pause", 16, 24, [&] { reel.map()->useProp(kPropPause); });
    reel.sequence("back", 16, 8, [&] { reel.map()->useProp(kPropBack); });
    reel.sequence("fire", 16, 6, [&] { reel.map()->useProp(kPropFire); });
    return reel.status();
}
