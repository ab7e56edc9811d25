#pragma once

#include "common/PropInfo.h"
#include "progress/Prop.h"

#include <memory>
#include <vector>

// Everything the player owns or has set outside the level records — coins, the sound
// and music switches, the nine props — and the one door to the audio player, so that
// the sound switch silences the whole game in one place.
//
// Values change in memory; they reach the preference store when the app goes to the
// background, when the menu's back key ends the app, and where a screen calls save()
// so that coins or purchases are not lost.
class DDConfig {
public:
    static DDConfig* shareConfig();
    // Tests: forget the instance; the next shareConfig() loads the store again.
    static void purgeConfig();

    virtual ~DDConfig() = default;

    virtual int getCoinNum() const { return mCoinNum; }
    virtual void setCoinNum(int coins) { mCoinNum = coins; }
    // Adds (or with a negative amount takes) coins, saturating at the tally ceiling.
    void addCoins(int amount);
    virtual bool getSound() const { return mSound; }
    virtual void setSound(bool on) { mSound = on; }
    virtual bool getMusic() const { return mMusic; }
    virtual void setMusic(bool on) { mMusic = on; }
    // The dotted line that shows where a shot would land, on unless the player turned it off.
    bool getAimGuide() const { return mAimGuide; }
    void setAimGuide(bool on) { mAimGuide = on; }
    void toggleAimGuide() { mAimGuide = !mAimGuide; }

    int getPropCount(int index) const;
    int addPropCount(int index, int n);
    int reducePropCount(int index, int n);
    int getPropLevel(int index) const;
    float getPropValue(int index) const;
    const std::vector<std::unique_ptr<Prop>>& getProps() const { return mProps; }

    void upgradeProp(int index, int level);
    // Percentage by which the next level raises the strength of an upgrade-page row.
    float computePercentIncrease(int row, int level) const;

    void init();
    void initProps();
    // True when everything reached the store.
    bool save();
    bool saveProps();
    // Called after every save() that reached the store (one hook; null for none).
    using SavedHook = void (*)();
    static void setSavedHook(SavedHook hook);

    void preLoadEffect(const char* path);
    // Plays only while sound is on; the effect's id, or 0 when nothing plays.
    unsigned playEffect(const char* path, bool loop = false);
    void stopEffect(unsigned id);

    void playBgMusic();
    void toggleMusic();
    void toggleSound();
    void enterBackground();
    void enterForeground();

    static DDConfig* mConfig;

protected:
    DDConfig() = default;

private:
    // The thirteen prop keys into the store, unwritten.
    void putProps() const;

    int mCoinNum = 0;
    bool mSound = true;
    bool mMusic = true;
    bool mAimGuide = true;
    std::vector<std::unique_ptr<Prop>> mProps;
};
