/*
 * Plays a short banner sequence and then hands control back to the game scene. init() builds the
 * strips and the hidden word lines, and the first onEnter() starts the drop. fallCallback() then
 * opens the banner, delayCallback() uncovers the lines, and removeCallback() takes the node away
 * before telling its parent scene what comes next. The two line pointers are shared by these steps
 * and may be null, so later steps test them. Word textures are loaded in init() and dropped from
 * the cache in onExit().
 */
#include "play/TipsNode.h"

#include "common/Wording.h"

#include "common/NodeCreation.h"
#include "common/DesignCanvas.h"
#include "common/GameRes.h"
#include "play/GameScene.h"
#include "playfield/Map.h"
#include "level/Task.h"
#include "level/TaskItem.h"

#include "platform/core/Actions.h"
#include "platform/core/LabelAtlas.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <string>

namespace {

// Null when there is no scene, no map or no task, so callers test the result before reading goals.
const Task* levelTask()
{
    GameScene* scene = GameScene::mGameScene;
    return scene && scene->getMap() ? scene->getMap()->getTask() : nullptr;
}

} // namespace

namespace {
// The banner's three pieces; they stay cached for the next tips.
constexpr const char* kBannerImages[] = { "tip_left.png", "tips_mid.png", "tip_right.png" };
} // namespace

TipsNode::TipsNode(ETipType type)
    : mTipType(type)
{
}

// Gives back the extra reference that makeLine() took on each line.
TipsNode::~TipsNode()
{
    if (mFirstLine) {
        mFirstLine->release();
    }
    if (mSecondLine) {
        mSecondLine->release();
    }
}

TipsNode* TipsNode::create(ETipType type)
{
    return initAndAutorelease(new TipsNode(type), &TipsNode::init);
}

std::vector<std::string> TipsNode::images(ETipType type)
{
    std::vector<std::string> out(std::begin(kBannerImages), std::end(kBannerImages));
    for (const char* name : wordImages(type)) {
        if (name) {
            out.push_back(name);
        }
    }
    return out;
}

// The start kind lists the words of every goal kind, because the choice depends on the type alone
// and not on the level's task. init(), onExit() and images() all read this list, so a word newly
// used in setOneTask() belongs here too.
std::vector<const char*> TipsNode::wordImages(ETipType type)
{
    switch (type) {
    case kTipStart:
        return { IMG_word_collect, IMG_word_get, IMG_word_jewels, IMG_word_jewel, IMG_word_points,
            IMG_word_second, IMG_word_survive };
    case kTipSuccess:
        return { IMG_word_well_done };
    case kTipFail:
        return { IMG_word_level_fail };
    }
    return {};
}

bool TipsNode::init()
{
    if (!Node::init()) {
        return false;
    }
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    for (const char* name : kBannerImages) {
        cache->addImage(name);
    }
    for (const char* name : wordImages()) {
        if (name) {
            cache->addImage(name);
        }
    }

    if (plat::Sprite* left = plat::Sprite::create("tip_left.png")) {
        left->setAnchorPoint(plat::Point(0, 0));
        left->setPosition(93, 0);
        addChild(left, 0, kLeftTag);
    }
    if (plat::Sprite* middle = plat::Sprite::create("tips_mid.png")) {
        middle->setAnchorPoint(plat::Point(0.5f, 0));
        middle->setPosition(240, 0);
        // Folded to one strip's width, hidden where the two ends meet; it opens with them.
        middle->setScaleX(kFoldedScale);
        addChild(middle, 0, kMiddleTag);
    }
    if (plat::Sprite* right = plat::Sprite::create("tip_right.png")) {
        right->setAnchorPoint(plat::Point(0, 0));
        right->setPosition(240, 0);
        addChild(right, 0, kRightTag);
    }

    if (mTipType == kTipStart) {
        setTask();
        setContentSize(plat::Size(kDesignSize.width, 180));
    } else {
        mFirstLine = makeLine(65);
        const bool won = mTipType == kTipSuccess;
        if (plat::Sprite* word = plat::Sprite::create(won ? IMG_word_well_done : IMG_word_level_fail)) {
            word->setAnchorPoint(plat::Point(0, 0.5f));
            word->setPosition(won ? 109.5f : 116.0f, kLineMiddle);
            mFirstLine->addChild(word);
        }
    }

    return true;
}

void TipsNode::onEnter()
{
    Node::onEnter();
    // The drop starts from where the scene has put the tips, so it waits for the stage.
    if (mDropStarted) {
        return;
    }
    // Set before the action runs, so entering the stage again does not start a second drop.
    mDropStarted = true;
    runAction(plat::Sequence::create({
        plat::MoveTo::create(kDropTime, plat::Point(0, kRestY)),
        plat::CallFunc::create([this] { fallCallback(); }),
    }));
}

// The line stays hidden until delayCallback() and carries a reference of its own besides the
// parent's. The stored pointer therefore stays valid until the destructor, even if the line is
// taken off this node.
plat::Node* TipsNode::makeLine(float y)
{
    plat::Node* line = plat::Node::create();
    line->setContentSize(plat::Size(kLineWidth, kLineHeight));
    line->setPosition(0, y);
    line->setVisible(false);
    line->retain();
    addChild(line);
    return line;
}

void TipsNode::setTask()
{
    const Task* task = levelTask();
    if (!task) {
        return;
    }
    // One or two goals get lines. With none, or with more than two, both pointers stay null and
    // the banner opens blank.
    const auto& goals = task->getTaskItems();
    if (goals.size() == 1) {
        mFirstLine = makeLine(65);
        setOneTask(mFirstLine, task->getCurTotalTask(), kLineMiddle);
    } else if (goals.size() == 2) {
        // Read from the top in the order the HUD shows the goals: the score counter in
        // the top bar, then the survive clock, then the jewels in the level's order.
        const int first = hudRank(goals[0]->taskIndex) <= hudRank(goals[1]->taskIndex) ? 0 : 1;
        // For goals listed as jewel then score the ranks are 2 and 0, so `first` is 1: the score
        // goes to y 95 and the jewel to y 35. Equal ranks keep the level's order.
        mFirstLine = makeLine(95);
        setOneTask(mFirstLine, goals[first]->taskIndex, kLineMiddle);
        mSecondLine = makeLine(35);
        setOneTask(mSecondLine, goals[1 - first]->taskIndex, kLineMiddle);
    }
}

int TipsNode::hudRank(int kind)
{
    if (kind == Task::kScore) {
        return 0;
    }
    return kind == Task::kSurvive ? 1 : 2;
}

void TipsNode::setOneTask(plat::Node* line, int kind, float y)
{
    if (!line) {
        return;
    }
    // A missing task shows the value as 0. A kind other than survive and score is treated as a
    // jewel, with its picture taken from the task's texture.
    const Task* task = levelTask();
    const int value = task ? task->getTaskValue(kind) : 0;

    plat::Sprite* icon = nullptr;
    const char* firstWord = IMG_word_collect;
    const char* secondWord = IMG_word_jewels;
    if (kind == Task::kSurvive) {
        icon = plat::Sprite::create("time_icon.png");
        firstWord = IMG_word_survive;
        secondWord = IMG_word_second;
    } else if (kind == Task::kScore) {
        icon = plat::Sprite::create("score_icon.png");
        firstWord = IMG_word_get;
        secondWord = IMG_word_points;
    } else {
        icon = plat::Sprite::createWithTexture(Task::getTaskTexture(kind));
        if (value == 1) {
            secondWord = IMG_word_jewel;
        }
    }
    plat::LabelAtlas* number
        = plat::LabelAtlas::create(std::to_string(value), "info_number.png", 26, 30, '.');

    plat::Node* parts[] = { icon, plat::Sprite::create(firstWord ? firstWord : ""), number,
        plat::Sprite::create(secondWord ? secondWord : "") };
    // The line stands in the middle of the canvas, measured from its own parts: the
    // Chinese words are pictures as wide as their ink and sit closer to the number.
    const float gap = Wording::chinese() ? kChinesePartGap : kPartGap;
    // Widths 40, 100, 52 and 80 with a gap of 20 add up to 352, and taking off the trailing gap
    // leaves 332. The parts then start 0, 60, 180 and 252 from the row's left end.
    float lineWidth = 0;
    for (plat::Node* part : parts) {
        lineWidth += (part ? part->getContentSize().width : 0) + gap;
    }
    lineWidth -= gap;
    float x = (kLineWidth - lineWidth) * 0.5f;
    float width = 0;
    bool first = true;
    for (plat::Node* part : parts) {
        if (!first) {
            x += width + gap;
        }
        first = false;
        // A part that is null counts as zero width but keeps its gap in both loops, so the
        // measured row and the placed row agree.
        width = part ? part->getContentSize().width : 0;
        if (!part) {
            continue;
        }
        part->setAnchorPoint(plat::Point(0, 0.5f));
        part->setPosition(x, y);
        line->addChild(part);
    }
}

// Both ends and the middle strip use kOpenTime, which keeps them joined while they open. The words
// appear at 0.8 s, before the opening ends at 1.0 s, and the banner goes 1.5 s later, 2.3 s after
// this call.
void TipsNode::fallCallback()
{
    if (plat::Node* left = getChildByTag(kLeftTag)) {
        left->runAction(plat::MoveBy::create(kOpenTime, plat::Point(-240, 0)));
    }
    if (plat::Node* right = getChildByTag(kRightTag)) {
        right->runAction(plat::MoveBy::create(kOpenTime, plat::Point(240, 0)));
    }
    if (plat::Node* middle = getChildByTag(kMiddleTag)) {
        // Always a strip wider than the gap between the ends, so no hairline of what
        // lies behind opens between them.
        middle->runAction(plat::ScaleTo::create(kOpenTime, kOpenScale, 1));
    }
    runAction(plat::Sequence::create({
        plat::DelayTime::create(kWordsDelay),
        plat::CallFunc::create([this] { delayCallback(); }),
        plat::DelayTime::create(kShowTime),
        plat::CallFunc::create([this] { removeCallback(); }),
    }));
}

void TipsNode::delayCallback()
{
    if (mFirstLine) {
        mFirstLine->setVisible(true);
    }
    if (mSecondLine) {
        mSecondLine->setVisible(true);
    }
}

void TipsNode::removeCallback()
{
    // Held until the hand-over is done: leaving the scene would otherwise free the tips
    // inside their own call-back.
    plat::RefPtr<TipsNode> keep(this);
    // The parent is read first because removal clears it. Under a parent that is not a GameScene
    // the tips simply go, with no hand-over.
    GameScene* scene = dynamic_cast<GameScene*>(getParent());
    removeFromParentAndCleanup(true);
    if (!scene) {
        return;
    }
    switch (mTipType) {
    case kTipStart:
        if (scene->getMap()) {
            scene->getMap()->begin();
        }
        break;
    case kTipSuccess:
        scene->showSuccessLayerCallback();
        break;
    case kTipFail:
        scene->showFailCallback();
        break;
    }
}

void TipsNode::onExit()
{
    Node::onExit();
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    for (const char* name : wordImages()) {
        if (name) {
            cache->removeTextureForKey(name);
        }
    }
}
