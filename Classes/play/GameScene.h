#pragma once

#include "play/LevelInPlay.h"
#include "playfield/PlayfieldListener.h"

#include <string>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Scene.h"

#include <json/value.h>

#include <cstddef>
#include <functional>

class FireLayer;
class InfoLayer;
class Map;

namespace plat {
class Layer;
}

// The scene of one level being played: the playfield, the shooter layer, the HUD, and
// the running results of this play (score, award coins, jewels, combos, continuous
// removals). It decides when the level is won or lost and shows the level's overlays.
// Every part of a level reaches it through mGameScene; the result screens laid over it
// see only what the level in play shows them (LevelInPlay).
//
// The playfield is the chains' listener; the scene's share of what the chains report
// (score, combos, continuous removals, jewels, the end test) is passed on to the
// operations here, through the playfield's own listener.
class GameScene : public plat::Scene, public LevelInPlay, public PlayfieldListener {
public:
    // Children by z-order and tag.
    static constexpr int kMapZ = 1;
    static constexpr int kFireLayerZ = 3;
    static constexpr int kInfoLayerZ = 8;
    static constexpr int kFailLayerZ = 10;
    static constexpr int kSuccessLayerZ = 11;
    static constexpr int kTipsZ = 12;
    static constexpr int kPauseZ = 13;
    static constexpr int kShopZ = 14;
    static constexpr int kFailLayerTag = 5;
    static constexpr int kPauseTag = 6;
    static constexpr int kShopTag = 7;
    // Where the tips start their drop, and where jewels no goal counts fly.
    static constexpr float kTipsStartY = 800;
    static constexpr plat::Point kUncountedJewelTarget { 28, 828 };
    // A won survive level pays this instead of running the award coins along the paths.
    static constexpr int kSurviveAwardCoins = 10;

    // The two result screens, the success screen (SuccessLayer) and the failure screen
    // (FailLayer), made when the end tips have gone. Each returns an autoreleased layer,
    // or nullptr when it cannot be built; the scene then logs and stays as it is (the
    // tips gone, the level decided). Tests put their own screens here.
    struct ResultScreens {
        std::function<plat::Layer*()> success;
        std::function<plat::Layer*()> fail;
    };
    static ResultScreens& resultScreens();

    explicit GameScene(int level);
    ~GameScene() override;

    // Constructed for `level` and initialised: the way every screen starts a level.
    // nullptr when the level cannot be played (logged).
    static GameScene* create(int level);
    // The images building a level loads for itself (the HUD's digits, the start tips);
    // the screens a level starts from decode them ahead.
    static std::vector<std::string> images();
    bool init() override;
    void onExit() override;

    // The game scene most recently initialised; cleared when it is destroyed. It is
    // also the playfield's listener (PlayfieldListener::current).
    static GameScene* mGameScene;

    Map* getMap() const override { return mMap; }
    FireLayer* getFireLayer() const { return mFireLayer; }
    InfoLayer* getInfoLayer() const override { return mInfoLayer; }
    int getLevel() const override { return mLevel; }

    int getScore() const override { return mScore; }
    virtual void setScore(int score) { mScore = score; }
    int getAwardCoin() const override { return mAwardCoin; }
    virtual void setAwardCoin(int coins) { mAwardCoin = coins; }
    bool getShopOpended() const override { return mShopOpended; }
    virtual void setShopOpended(bool open) { mShopOpended = open; }
    virtual int getComboCount() const { return mComboCount; }
    virtual void setComboCount(int count) { mComboCount = count; }
    virtual int getContinueElCount() const { return mContinueElCount; }
    virtual void setContinueElCount(int count) { mContinueElCount = count; }

    // Raises the score and shows it on the HUD.
    void addScore(int points) override;
    void addAwardCoins(int coins) override { mAwardCoin += coins; }
    void increaseCombo(const plat::Point& where) override;
    void resetCombo() override { mComboCount = 0; }
    void increaseCEl(const plat::Point& where) override;
    void resetCEl() override { mContinueElCount = 0; }
    void processJewels(int colour, const plat::Point& where) override;
    // Goal kind 2 gives every colour together, 4 to 64 one colour; anything else logs
    // and gives 0.
    int getJewelsCount(int kind) const override;
    int getJewelsOfColour(int colour) const override;

    // A survive goal is met once its clock has run, or once every chain of the level
    // has been cleared: a player who empties the field has outlasted it.
    bool checkTaskCompleted(int kind) const;
    bool taskCompleted() const;
    // The end test after a removal: nothing until every chain is finished.
    void checkGameAndTask() override;
    // Once one of the two sequences has begun the level is decided, and nothing starts
    // another one.
    bool isEnding() const { return mEnding; }
    void showFailLayer() override;
    void showFailCallback();
    void showSuccessLayer();
    void showSuccessTips() override;
    void showSuccessLayerCallback();
    void showPauseLayer();
    // The shop over the level; `prop` >= 0 opens it at that prop's row, marked.
    void showShopLayer(int prop = -1);
    // The in-game shop's back button: the overlay goes and play runs on from where it
    // stood.
    void closeShopLayer();

    // The HUD's progress bar and survive clock, refreshed by the playfield's frame.
    void updateGameProgress() override;
    void updateRestTime(float dt) override;
    // The play effects are the scene's own children.
    plat::Node* effectLayer() override { return this; }

    // Action call-backs of the play effects.
    static void removeNode(plat::Node* node);
    static void showJewelsShadow(plat::Node* node, plat::Node* shadow);
    static void jewelsMoveScaleCallback(plat::Node* node);

    // Level, score, combo and continuous-removal counts, jewels by colour, goals with
    // their progress, and whether the level is decided or paused.
    Json::Value dump() const;

private:
    // mGameScene and the playfield's listener move together.
    static void setRunning(GameScene* scene);
    void addTips(int type);
    void addResultScreen(const std::function<plat::Layer*()>& make, int z, int tag, const char* outcome);
    void dropLevelImages();

    Map* mMap = nullptr;
    InfoLayer* mInfoLayer = nullptr;
    FireLayer* mFireLayer = nullptr;
    int mLevel = 0;
    int mScore = 0;
    int mAwardCoin = 0;
    int mJewels[5] = {};
    bool mShopOpended = false;
    int mComboCount = 0;
    int mContinueElCount = 0;
    bool mEnding = false;
    // The level images this scene put on the level-resource list, by position.
    std::size_t mLevelResBegin = 0;
    std::size_t mLevelResEnd = 0;
};
