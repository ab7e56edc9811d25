#pragma once

#include "common/DesignCanvas.h"

#include "platform/core/Node.h"

#include <string>
#include <vector>

// The banner that drops into the middle of the screen at the three moments of a level:
// the goals at the start (when it has gone the chains start), "well done" when the
// level is won and "level failed" when it is lost (then the result screen opens).
class TipsNode : public plat::Node {
public:
    enum ETipType {
        kTipStart = 0,
        kTipSuccess = 1,
        kTipFail = 2,
    };

    // Banner parts by tag.
    static constexpr int kLeftTag = 0;
    static constexpr int kMiddleTag = 1;
    static constexpr int kRightTag = 2;
    // The animation: the drop, the opening, then the words show and later the tips go.
    static constexpr float kDropTime = 0.5f;
    static constexpr float kOpenTime = 1.0f;
    // The middle strip's width in strips, folded and open (the open strip spans the canvas
    // and a little more).
    static constexpr float kFoldedScale = 1.0f;
    static constexpr float kOpenScale = 161.0f;
    static constexpr float kWordsDelay = 0.8f;
    static constexpr float kShowTime = 1.5f;
    static constexpr float kRestY = 427;
    // A line is as wide as the canvas; its parts sit on its middle.
    static constexpr float kLineWidth = kDesignSize.width;
    static constexpr float kLineHeight = 50;
    static constexpr float kLineMiddle = 25;
    static constexpr float kPartGap = 20;
    static constexpr float kChinesePartGap = 10;

    explicit TipsNode(ETipType type);
    ~TipsNode() override;

    // Constructed and initialised; nullptr when initialisation fails.
    static TipsNode* create(ETipType type);
    // Every image tips of this kind load for themselves: the banner and its words.
    static std::vector<std::string> images(ETipType type);
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void setTask();
    // One goal line: icon, first word, number, second word, centred by the kind's width.
    void setOneTask(plat::Node* line, int kind, float y);
    // The row width without the number: icon, the two words and the three gaps.
    // Where the HUD shows a goal of `kind`: lower ranks come first.
    static int hudRank(int kind);

    void fallCallback();
    void delayCallback();
    void removeCallback();

    ETipType getTipType() const { return mTipType; }
    plat::Node* getFirstLine() const { return mFirstLine; }
    plat::Node* getSecondLine() const { return mSecondLine; }

private:
    plat::Node* makeLine(float y);
    // The word images of a kind of tips, loaded at creation and dropped when they go.
    static std::vector<const char*> wordImages(ETipType type);
    std::vector<const char*> wordImages() const { return wordImages(mTipType); }

    plat::Node* mFirstLine = nullptr;
    plat::Node* mSecondLine = nullptr;
    ETipType mTipType;
    bool mDropStarted = false;
};
