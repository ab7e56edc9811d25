#include "app/MyLevelsLayer.h"

#include "app/TrackThumbnail.h"
#include "common/GameRes.h"
#include "common/NodeCreation.h"
#include "common/ScreenNavigator.h"
#include "common/Wording.h"
#include "progress/DDConfig.h"
#include "records/CustomRecords.h"
#include "ui/TransparentButton.h"

#include "platform/core/FileUtils.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <algorithm>

namespace {

constexpr uint8_t kPressedOpacity = 147;
// As the level table draws a level's track: in the number's plate of the row.
constexpr plat::Size kTrackBox { 52, 52 };
constexpr plat::Point kTrackAt { 50, 43 };
constexpr plat::Point kBestAt { 387, 21 };
constexpr plat::Point kStarsAt { 366, 82 };

plat::LabelTTF* text(const std::string& words, float size, plat::Size box, plat::TextAlignment align)
{
    return plat::LabelTTF::create(words, "AppleGothic", size, box, align, plat::VerticalTextAlignment::Center);
}

} // namespace

MyLevelsLayer* MyLevelsLayer::create()
{
    return initAndAutorelease(new MyLevelsLayer(), &MyLevelsLayer::init);
}

bool MyLevelsLayer::init()
{
    if (!Layer::init()) {
        return false;
    }
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    if (plat::Sprite* background = plat::Sprite::createWithTexture(cache->addImage("level_bg.jpg"))) {
        background->setAnchorPoint({ 0, 0 });
        background->setScale(2);
        addChild(background);
    }
    if (plat::LayerColor* bar = plat::LayerColor::create({ 0, 0, 0, 100 }, 480, 70)) {
        bar->setPosition({ 0, 784 });
        addChild(bar);
    }
    if (TransparentButton* back
        = TransparentButton::createTransparentButton(cache->addImage("level_back.png"), kPressedOpacity)) {
        back->setPosition({ 38, 819 });
        back->setOnClickListener(this, &MyLevelsLayer::backBtnClicked);
        addChild(back);
    }
    if (plat::LabelTTF* title = text(Wording::pick("My levels", "我的关卡"), 30, { 300, 60 }, plat::TextAlignment::Center)) {
        title->setPosition({ 240, 819 });
        addChild(title);
    }

    const std::string folder = CustomLevel::playerFolder();
    if (!folder.empty()) {
        // Made for the player to find and drop level files into.
        plat::FileUtils::createDirectories(folder);
    }
    mPaths = CustomLevel::filesIn(folder);
    if (mPaths.empty()) {
        const std::string hint
            = Wording::chinese() ? "把关卡文件（.json）放进 " + folder : "Put level files (.json) into " + folder;
        if (plat::LabelTTF* line = text(hint, 18, { 440, 80 }, plat::TextAlignment::Center)) {
            line->setPosition({ 240, 560 });
            addChild(line);
        }
    }
    if (getPageCount() > 1) {
        // The next page's arrow, and the same arrow turned round for the page before.
        for (bool forward : { false, true }) {
            TransparentButton* arrow
                = TransparentButton::createTransparentButton(cache->addImage("btn_next.png"), kPressedOpacity);
            if (!arrow) {
                continue;
            }
            arrow->setScale(0.5f);
            if (!forward) {
                arrow->setScaleX(-0.5f);
            }
            arrow->setPosition(forward ? kNextPageAt : plat::Point { 480 - kNextPageAt.x, kNextPageAt.y });
            arrow->setOnClickListener(this, forward ? &MyLevelsLayer::nextPageClicked : &MyLevelsLayer::previousPageClicked);
            addChild(arrow);
        }
    }
    if (plat::LabelTTF* notice = text("", 18, { 440, 80 }, plat::TextAlignment::Center)) {
        notice->setColor({ 255, 200, 170 });
        notice->setPosition({ 240, 30 });
        addChild(notice, 1, kNoticeTag);
    }
    showPage(0);
    setKeypadEnabled(true);
    return true;
}

int MyLevelsLayer::getPageCount() const
{
    return static_cast<int>((mPaths.size() + kRows - 1) / kRows);
}

void MyLevelsLayer::nextPageClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    showPage(mPage + 1 < getPageCount() ? mPage + 1 : 0);
}

void MyLevelsLayer::previousPageClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    showPage(mPage > 0 ? mPage - 1 : std::max(getPageCount() - 1, 0));
}

void MyLevelsLayer::showPage(int page)
{
    removeChildByTag(kPageTag, true);
    mFiles.clear();
    mPage = page;
    plat::Node* rows = plat::Node::create();
    addChild(rows, 0, kPageTag);
    for (std::size_t i = static_cast<std::size_t>(page) * kRows; i < mPaths.size() && mFiles.size() < kRows; ++i) {
        Row row;
        row.path = mPaths[i];
        row.level = CustomLevel::load(row.path, row.error);
        mFiles.push_back(std::move(row));
    }

    plat::TextureCache* cache = plat::TextureCache::getInstance();
    plat::Texture2D* rowImage = cache->addImage(IMG_level_unlock_item_bg);
    for (int i = 0; i < static_cast<int>(mFiles.size()); ++i) {
        TransparentButton* button = TransparentButton::createTransparentButton(rowImage, kPressedOpacity);
        if (!button) {
            continue;
        }
        button->setPosition({ 240, kFirstRowY - kRowHeight * static_cast<float>(i) });
        button->setOnClickListener(this, &MyLevelsLayer::rowClicked);
        rows->addChild(button, 0, i);
        const Row& row = mFiles[static_cast<std::size_t>(i)];
        const std::string name = row.level ? row.level->name() : row.path.substr(row.path.find_last_of('/') + 1);
        if (plat::LabelTTF* label = text(name, 22, { 220, 40 }, plat::TextAlignment::Left)) {
            label->setAnchorPoint({ 0, 0.5f });
            label->setPosition({ 100, 52 });
            if (!row.level) {
                label->setColor({ 200, 120, 110 });
            }
            button->addChild(label);
        }
        if (!row.level) {
            continue;
        }
        if (TrackThumbnail* track = TrackThumbnail::create(kTrackBox)) {
            track->setPosition(kTrackAt);
            track->showPaths(row.level->file().paths);
            button->addChild(track);
        }
        const CustomRecords::Record record = CustomRecords::read(row.level->key());
        if (plat::LabelTTF* best = text(std::to_string(record.bestScore), 20, { 90, 30 }, plat::TextAlignment::Center)) {
            best->setPosition(kBestAt);
            button->addChild(best);
        }
        const std::string stars = "level_progress_star_" + std::to_string(record.starCount) + ".png";
        if (plat::Sprite* star = plat::Sprite::createWithTexture(cache->addImage(stars))) {
            star->setPosition(kStarsAt);
            button->addChild(star);
        }
    }
    if (getPageCount() > 1) {
        const std::string of = std::to_string(page + 1) + " / " + std::to_string(getPageCount());
        if (plat::LabelTTF* line = text(of, 20, { 200, 40 }, plat::TextAlignment::Center)) {
            line->setPosition({ 240, kNextPageAt.y });
            rows->addChild(line);
        }
    }
    showNotice("");
}

void MyLevelsLayer::keyBackClicked()
{
    backBtnClicked();
}

void MyLevelsLayer::backBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    screens().show(screens().levelTable());
}

void MyLevelsLayer::rowClicked(plat::Node* row)
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (row) {
        playRow(row->getTag());
    }
}

bool MyLevelsLayer::playRow(int index)
{
    if (index < 0 || index >= static_cast<int>(mFiles.size())) {
        return false;
    }
    Row& row = mFiles[static_cast<std::size_t>(index)];
    // Read again: the file may have changed since the list was made.
    std::string error;
    std::unique_ptr<CustomLevel> level = CustomLevel::load(row.path, error);
    if (!level) {
        showNotice(error);
        return false;
    }
    CustomLevel::setCurrent(std::move(level));
    plat::Scene* game = screens().game(CustomLevel::kLevel);
    if (!game) {
        showNotice(Wording::pick("This level cannot be built (see the log).", "无法建立这个关卡（见日志）。"));
        return false;
    }
    screens().show(game);
    return true;
}

void MyLevelsLayer::showNotice(const std::string& words)
{
    if (auto* notice = dynamic_cast<plat::LabelTTF*>(getChildByTag(kNoticeTag))) {
        notice->setString(words);
    }
}

std::string MyLevelsLayer::getNotice() const
{
    auto* notice = dynamic_cast<plat::LabelTTF*>(getChildByTag(kNoticeTag));
    return notice ? notice->getString() : std::string();
}
