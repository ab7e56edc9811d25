/*
 * Lists the player's level files a page at a time, to be played, edited, rated or exported, and
 * offers making and importing levels. init builds the lasting parts and fills mPaths; showPage
 * then replaces the page's node and mFiles together. The tag of a row or of its buttons is an
 * index into mFiles, which is how a touch finds its file. Whether a LevelExchange exists decides
 * between import and export on one side and the folder's path and rating on the other. Imported
 * files arrive in levelsArrived, which looks up the list on screen, if there is one.
 */
#include "app/MyLevelsLayer.h"

#include "app/RatePanel.h"
#include "app/RuleWords.h"
#include "app/TrackThumbnail.h"
#include "common/GameRes.h"
#include "common/NodeCreation.h"
#include "common/ScreenNavigator.h"
#include "common/Wording.h"
#include "level/LevelImport.h"
#include "progress/DDConfig.h"
#include "records/CustomRecords.h"
#include "ui/TransparentButton.h"
#include "ui/WordButton.h"

#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

#include <algorithm>

namespace {

constexpr uint8_t kPressedOpacity = 147;
constexpr float kRowButtonScale = 0.85f;
// This and kStarsAt are places inside a row, measured from the lower left corner of the row's
// button, as its children are.
constexpr plat::Point kBestAt { 387, 21 };
constexpr plat::Point kStarsAt { 366, 82 };

// The words are laid out inside the given box and centred in its height. The result can be null,
// so callers test it before use.
plat::LabelTTF* text(const std::string& words, float size, plat::Size box, plat::TextAlignment align)
{
    return plat::LabelTTF::create(words, "AppleGothic", size, box, align, plat::VerticalTextAlignment::Center);
}

// The editor's pills; on a row a little smaller, clear of the row's middle, where a
// touch plays the level.
WordButton* wordButton(const char* english, const char* chinese, WordButton::Width width, float scale = 1)
{
    WordButton* button = WordButton::create(Wording::pick(english, chinese), width);
    if (button) {
        button->setScale(scale);
    }
    return button;
}

// For "levels/a.json" the last slash is at 6 and the name starts at 7. Without a slash
// find_last_of gives npos, and adding one wraps to 0, so the whole string comes back.
std::string fileName(const std::string& path)
{
    return path.substr(path.find_last_of('/') + 1);
}

// What the player reads after an import: how many came in, and why the first refused one
// was refused.
std::string importNotice(const std::vector<LevelImport::Outcome>& outcomes)
{
    // The first two lists hold level names, the third holds reasons already put into the player's
    // language. Each outcome goes into exactly one of them. Three stored, one already there and
    // two refused make three lines: "Imported 3 levels", the one name with " is in your levels
    // already", and the first reason with " (1 more not imported)".
    std::vector<std::string> stored;
    std::vector<std::string> there;
    std::vector<std::string> refused;
    for (const LevelImport::Outcome& outcome : outcomes) {
        (outcome.result == LevelImport::Result::Stored         ? stored
                : outcome.result == LevelImport::Result::AlreadyThere ? there
                                                                      : refused)
            .push_back(outcome.result == LevelImport::Result::Refused ? RuleWords::refusalInLanguage(outcome.error)
                                                                       : outcome.name);
    }
    std::vector<std::string> parts;
    if (stored.size() == 1) {
        parts.push_back(Wording::pick("Imported ", "已导入 ") + stored.front());
    } else if (!stored.empty()) {
        parts.push_back(Wording::chinese() ? "已导入 " + std::to_string(stored.size()) + " 个关卡"
                                           : "Imported " + std::to_string(stored.size()) + " levels");
    }
    if (!there.empty()) {
        parts.push_back(there.size() == 1
                ? there.front() + Wording::pick(" is in your levels already", " 已经在你的关卡里了")
                : std::to_string(there.size()) + Wording::pick(" were in your levels already", " 个已经在你的关卡里了"));
    }
    if (!refused.empty()) {
        // Only the first reason is spelled out, to keep the notice short; with three refused the
        // line ends in " (2 more not imported)".
        std::string line = refused.front();
        if (refused.size() > 1) {
            line += Wording::chinese() ? "（另有 " + std::to_string(refused.size() - 1) + " 个未导入）"
                                       : " (" + std::to_string(refused.size() - 1) + " more not imported)";
        }
        parts.push_back(line);
    }
    // The line break goes in front of every part but the first. No outcomes give an empty notice.
    std::string notice;
    for (const std::string& part : parts) {
        notice += (notice.empty() ? "" : "\n") + part;
    }
    return notice;
}

// Finds the list among the direct children of the running scene; one placed deeper would not be
// found. Null means another screen is up, or none. The scene keeps ownership of what is returned.
MyLevelsLayer* shownList()
{
    plat::Scene* scene = plat::Director::getInstance()->getRunningScene();
    if (!scene) {
        return nullptr;
    }
    for (plat::Node* child : scene->getChildren()) {
        if (auto* list = dynamic_cast<MyLevelsLayer*>(child)) {
            return list;
        }
    }
    return nullptr;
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
        // The bar runs from y 784 to 854, so its middle is 784 + 35 = 819, the height the back
        // button and the title are set to.
        bar->setPosition({ 0, 784 });
        addChild(bar);
    }
    if (TransparentButton* back
        = TransparentButton::createTransparentButton(cache->addImage("level_back.png"), kPressedOpacity)) {
        back->setPosition({ 38, 819 });
        back->setOnClickListener(this, &MyLevelsLayer::backBtnClicked);
        addChild(back);
    }
    // Null where files cannot be exchanged with the player this way. The title's place, the import
    // button, the hint, the folder line and the notice's height all follow from it.
    LevelExchange* exchange = LevelExchange::current();
    // With "Import" beside it the title moves over; the bar's right end is for making a
    // level.
    if (plat::LabelTTF* title = text(Wording::pick("My levels", "我的关卡"), 30, { 200, 60 }, plat::TextAlignment::Center)) {
        title->setPosition({ exchange ? 156.0f : 240.0f, 819 });
        addChild(title);
    }
    if (WordButton* make = wordButton("New level", "新关卡", WordButton::Width::Wide)) {
        make->setPosition(kNewLevelAt);
        make->setOnClickListener(this, &MyLevelsLayer::newLevelClicked);
        addChild(make);
    }
    if (exchange) {
        if (WordButton* import = wordButton("Import", "导入", WordButton::Width::Wide)) {
            import->setPosition(kImportAt);
            import->setOnClickListener(this, &MyLevelsLayer::importBtnClicked);
            addChild(import);
        }
    }
    const std::string folder = CustomLevel::playerFolder();
    if (!folder.empty()) {
        // Made for the player to find and drop level files into.
        plat::FileUtils::createDirectories(folder);
    }
    const std::string hint = exchange
        ? Wording::pick("Import level files (.json) to play them here", "导入关卡文件（.json）就能在这里玩")
        : Wording::chinese() ? "把关卡文件（.json）放进 " + folder : "Put level files (.json) into " + folder;
    // Built even when there are files: showPageArrows shows it only while mPaths is empty, so a
    // reload can hide it or bring it back.
    if (plat::LabelTTF* line = text(hint, 18, { 440, 80 }, plat::TextAlignment::Center)) {
        line->setPosition({ 240, 560 });
        addChild(line, 0, kHintTag);
    }
    if (!exchange && !folder.empty()) {
        // The folder is an ordinary one: sharing a level is copying a file out of it.
        const std::string where = Wording::chinese() ? "关卡文件夹：" + folder : "Levels folder: " + folder;
        if (plat::LabelTTF* line = text(where, 13, { 460, 34 }, plat::TextAlignment::Center)) {
            line->setColor({ 210, 200, 235 });
            line->setPosition({ 240, 17 });
            addChild(line, 0, kFolderTag);
        }
    }
    // The next page's arrow, and the same arrow turned round for the page before.
    for (bool forward : { false, true }) {
        TransparentButton* arrow
            = TransparentButton::createTransparentButton(cache->addImage("btn_next.png"), kPressedOpacity);
        if (!arrow) {
            continue;
        }
        arrow->setScale(0.5f);
        if (!forward) {
            // Has to follow setScale, which sets both axes; the negative width then mirrors the
            // arrow to point left.
            arrow->setScaleX(-0.5f);
        }
        // The back arrow stands as far from the left edge as the next arrow does from the right:
        // with x 420 for one, the other is at 480 - 420 = 60.
        arrow->setPosition(forward ? kNextPageAt : plat::Point { 480 - kNextPageAt.x, kNextPageAt.y });
        arrow->setOnClickListener(this, forward ? &MyLevelsLayer::nextPageClicked : &MyLevelsLayer::previousPageClicked);
        addChild(arrow, 0, forward ? kNextArrowTag : kBackArrowTag);
    }
    // Starts empty and is made before the first showPage, which ends by clearing it. Order 1 puts
    // it above the page's node at 0.
    if (plat::LabelTTF* notice = text("", 17, { 450, 66 }, plat::TextAlignment::Center)) {
        notice->setColor({ 255, 200, 170 });
        // Without an exchange the notice sits 8 higher, to make room for the folder line at the
        // bottom.
        notice->setPosition({ 240, exchange ? 38.0f : 46.0f });
        addChild(notice, 1, kNoticeTag);
    }
    // Filled before the two calls below, since both the arrows and the page are worked out from
    // it.
    mPaths = CustomLevel::filesIn(folder);
    showPageArrows();
    showPage(0);
    setKeypadEnabled(true);
    return true;
}

// Sets what depends on the number of files: arrows only with more than one page, the hint only
// with no files. Has to be called after each change of mPaths, as init and reload do.
void MyLevelsLayer::showPageArrows()
{
    for (int tag : { kBackArrowTag, kNextArrowTag }) {
        if (plat::Node* arrow = getChildByTag(tag)) {
            arrow->setVisible(getPageCount() > 1);
        }
    }
    if (plat::Node* hint = getChildByTag(kHintTag)) {
        hint->setVisible(mPaths.empty());
    }
}

// Reads the folder again and turns to the page that holds the given path, which has to be spelled
// as filesIn spells it. Whole-number division gives the page: were kRows 5, the file at index 7
// would be on page 1, the second. A path not found, or an empty one, leads to the first page.
void MyLevelsLayer::reload(const std::string& path)
{
    mPaths = CustomLevel::filesIn(CustomLevel::playerFolder());
    showPageArrows();
    const auto found = std::find(mPaths.begin(), mPaths.end(), path);
    showPage(found == mPaths.end() ? 0 : static_cast<int>((found - mPaths.begin()) / kRows));
}

// Rounds up: were kRows 5, five files would give 9 / 5 = 1 page and six 10 / 5 = 2. No files give
// 0 pages, which the callers have to allow for.
int MyLevelsLayer::getPageCount() const
{
    return static_cast<int>((mPaths.size() + kRows - 1) / kRows);
}

void MyLevelsLayer::nextPageClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // From the last page it goes round to the first; with no pages at all it stays at 0.
    showPage(mPage + 1 < getPageCount() ? mPage + 1 : 0);
}

void MyLevelsLayer::previousPageClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // From the first page it goes round to the last. With no files the count less one is -1, and
    // max turns that into 0, because showPage needs a page that is not negative.
    showPage(mPage > 0 ? mPage - 1 : std::max(getPageCount() - 1, 0));
}

// Builds one page from mPaths, loading each of its files again. The page must be 0 or more; one
// past the end comes out empty.
void MyLevelsLayer::showPage(int page)
{
    // The old nodes and mFiles are dropped together, because the tags on those nodes index mFiles.
    // The page arrows lie outside this node, so turning a page does not remove the arrow whose
    // handler is running.
    removeChildByTag(kPageTag, true);
    mFiles.clear();
    mPage = page;
    plat::Node* rows = plat::Node::create();
    addChild(rows, 0, kPageTag);
    for (std::size_t i = static_cast<std::size_t>(page) * kRows; i < mPaths.size() && mFiles.size() < kRows; ++i) {
        Row row;
        row.path = mPaths[i];
        // A file that fails to load still gets its row, with a null level and the reason in error,
        // so the player sees that it is there.
        row.level = CustomLevel::load(row.path, row.error);
        mFiles.push_back(std::move(row));
    }

    plat::TextureCache* cache = plat::TextureCache::getInstance();
    plat::Texture2D* rowImage = cache->addImage(IMG_level_unlock_item_bg);
    std::vector<plat::Point> exports;
    for (int i = 0; i < static_cast<int>(mFiles.size()); ++i) {
        TransparentButton* button = TransparentButton::createTransparentButton(rowImage, kPressedOpacity);
        if (!button) {
            continue;
        }
        // Index 0 is the top row, and each further row lies one kRowHeight lower.
        const plat::Point at { 240, kFirstRowY - kRowHeight * static_cast<float>(i) };
        button->setPosition(at);
        button->setOnClickListener(this, &MyLevelsLayer::rowClicked);
        rows->addChild(button, 0, i);
        const plat::Size size = button->getContentSize();
        // Turns a place inside the row into one on the page, as the small buttons are siblings of
        // the rows. A button is placed by its centre, so half its size leads to its corner: one of
        // 480 by 110 at (240, 600) has its corner at (0, 545), and an offset of (400, 50) ends at
        // (400, 595).
        exports.push_back(at + kExportInRow - plat::Point(size.width / 2, size.height / 2));
        const Row& row = mFiles[static_cast<std::size_t>(i)];
        // A file that did not load has no level name to show, so its file name stands in, in a
        // reddish colour.
        const std::string name = row.level ? row.level->name() : fileName(row.path);
        if (plat::LabelTTF* label = text(name, 22, { 220, 40 }, plat::TextAlignment::Left)) {
            label->setAnchorPoint({ 0, 0.5f });
            label->setPosition({ 100, 62 });
            if (!row.level) {
                label->setColor({ 200, 120, 110 });
            }
            button->addChild(label);
        }
        // The track's picture on a dark card of its own, standing out of the row.
        if (plat::LayerColor* rim = plat::LayerColor::create({ 214, 176, 104, 255 }, kTrackBox.width + 4, kTrackBox.height + 4)) {
            // A colour layer is placed by its lower left corner, so half the size is taken off to
            // centre it on kTrackAt. The rim is 4 wider and higher than the card, which leaves 2
            // showing on each side; the card is added after it to lie on top.
            rim->setPosition(kTrackAt - plat::Point(kTrackBox.width / 2 + 2, kTrackBox.height / 2 + 2));
            button->addChild(rim);
        }
        if (plat::LayerColor* card = plat::LayerColor::create({ 16, 12, 34, 255 }, kTrackBox.width, kTrackBox.height)) {
            card->setPosition(kTrackAt - plat::Point(kTrackBox.width / 2, kTrackBox.height / 2));
            button->addChild(card);
        }
        if (!row.level) {
            // No track to draw: the card says so, and the notice why once it is touched.
            if (plat::LabelTTF* unknown = text("?", 40, kTrackBox, plat::TextAlignment::Center)) {
                unknown->setColor({ 200, 120, 110 });
                unknown->setPosition(kTrackAt);
                button->addChild(unknown);
            }
            // The track, the best score and the stars all need a loaded level, so the row ends
            // here without one.
            continue;
        }
        if (TrackThumbnail* track = TrackThumbnail::create(kTrackBox)) {
            track->setPosition(kTrackAt);
            track->showTrack(row.level->file());
            button->addChild(track);
        }
        const CustomRecords::Record record = CustomRecords::read(row.level->key());
        if (plat::LabelTTF* best = text(std::to_string(record.bestScore), 20, { 90, 30 }, plat::TextAlignment::Center)) {
            best->setPosition(kBestAt);
            button->addChild(best);
        }
        // The star count picks the picture by name: 2 gives "level_progress_star_2.png".
        const std::string stars = "level_progress_star_" + std::to_string(record.starCount) + ".png";
        if (plat::Sprite* star = plat::Sprite::createWithTexture(cache->addImage(stars))) {
            star->setPosition(kStarsAt);
            button->addChild(star);
        }
    }
    // After the rows, so that a touch on "Edit" or "Export" is its own and not the row's.
    // A file that cannot be played may still be mended in the editor.
    for (std::size_t i = 0; i < exports.size(); ++i) {
        if (WordButton* edit = wordButton("Edit", "编辑", WordButton::Width::Normal, kRowButtonScale)) {
            // Taking kExportInRow off again gives the row's corner, from which the button's own
            // offset is counted. Rate is placed the same way below.
            edit->setPosition(exports[i] - kExportInRow + kEditInRow);
            edit->setOnClickListener(this, &MyLevelsLayer::editClicked);
            // Order 1 lays the small buttons over the rows at 0, and the tag ties each to its
            // entry in mFiles.
            rows->addChild(edit, 1, static_cast<int>(i));
        }
    }
    // The host and exchange tests sit in the loop's condition, so without a host, or with an
    // exchange, it makes no pass. The loop after it needs an exchange, so a page has Rate or
    // Export buttons but not both.
    for (std::size_t i = 0; LevelRater::host() && !LevelExchange::current() && i < exports.size(); ++i) {
        if (!mFiles[i].level) {
            continue;
        }
        if (WordButton* rate = wordButton("Rate", "评估", WordButton::Width::Normal, kRowButtonScale)) {
            rate->setPosition(exports[i] - kExportInRow + kRateInRow);
            rate->setOnClickListener(this, &MyLevelsLayer::rateBtnClicked);
            rows->addChild(rate, 1, static_cast<int>(i));
        }
    }
    // Rows that cannot be played get the button too, since exportRow passes on the file's bytes
    // without loading it as a level.
    for (std::size_t i = 0; LevelExchange::current() && i < exports.size(); ++i) {
        if (WordButton* out = wordButton("Export", "导出", WordButton::Width::Normal, kRowButtonScale)) {
            out->setPosition(exports[i]);
            out->setOnClickListener(this, &MyLevelsLayer::exportBtnClicked);
            rows->addChild(out, 1, static_cast<int>(i));
        }
    }
    if (getPageCount() > 1) {
        // Pages count from 0 inside and from 1 for the player: page 0 of three reads "1 / 3". The
        // line belongs to the page's node and goes when that is replaced.
        const std::string of = std::to_string(page + 1) + " / " + std::to_string(getPageCount());
        if (plat::LabelTTF* line = text(of, 20, { 200, 40 }, plat::TextAlignment::Center)) {
            line->setPosition({ 240, kNextPageAt.y });
            rows->addChild(line);
        }
    }
    // A message about the last page does not carry over. A caller with something to say has to say
    // it after showPage or reload, or it is wiped here.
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

void MyLevelsLayer::newLevelClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // The empty path asks the editor for a new level instead of one from a file.
    screens().show(screens().editor(""));
}

void MyLevelsLayer::editClicked(plat::Node* button)
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (button) {
        editRow(button->getTag());
    }
}

// Opens the editor on a row of the current page and tells whether it did; an index outside mFiles
// changes nothing.
bool MyLevelsLayer::editRow(int index)
{
    if (index < 0 || index >= static_cast<int>(mFiles.size())) {
        return false;
    }
    const std::string& path = mFiles[static_cast<std::size_t>(index)].path;
    plat::Scene* editor = screens().editor(path);
    if (!editor) {
        std::string error;
        // Loaded only for the reason it leaves in error; the level itself is dropped. If the file
        // loads after all, there is no reason to give and the general words are shown.
        CustomLevel::load(path, error);
        showNotice(error.empty() ? Wording::pick("This file cannot be edited.", "这个文件无法编辑。") : RuleWords::refusalInLanguage(error));
        return false;
    }
    screens().show(editor);
    return true;
}

bool MyLevelsLayer::playRow(int index)
{
    if (index < 0 || index >= static_cast<int>(mFiles.size())) {
        return false;
    }
    Row& row = mFiles[static_cast<std::size_t>(index)];
    // Read again: the file may have changed since the list was made.
    std::string error;
    // The reason goes into a local string, so the row keeps the level and the error it was listed
    // with.
    std::unique_ptr<CustomLevel> level = CustomLevel::load(row.path, error);
    if (!level) {
        showNotice(RuleWords::refusalInLanguage(error));
        return false;
    }
    if (!playLevel(std::move(level), error)) {
        showNotice(error);
        return false;
    }
    return true;
}

// Takes the level over and shows its game. The reason is written to why only on failure, and by
// then the level has already been handed to setCurrent, so the caller cannot use it again.
bool MyLevelsLayer::playLevel(std::unique_ptr<CustomLevel> level, std::string& why)
{
    // Comes before the game is built: screens().game is given only the number kLevel, so the level
    // itself has to be in place as the current one.
    CustomLevel::setCurrent(std::move(level));
    plat::Scene* game = screens().game(CustomLevel::kLevel);
    if (!game) {
        why = Wording::pick("This level cannot be built (see the log).", "无法建立这个关卡（见日志）。");
        return false;
    }
    screens().show(game);
    return true;
}

void MyLevelsLayer::importBtnClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (LevelExchange* exchange = LevelExchange::current()) {
        // The callback carries no pointer to this list, so the player may leave the screen before
        // the files arrive.
        exchange->chooseFiles(CustomLevel::kFileLimit, &MyLevelsLayer::levelsArrived);
    }
}

// Stores every offered file, whichever screen is up by then, and afterwards brings the list up to
// date if it is the one showing. One refused file does not stop the rest.
void MyLevelsLayer::levelsArrived(std::vector<LevelExchange::Offered> files)
{
    const std::string folder = CustomLevel::playerFolder();
    std::vector<LevelImport::Outcome> outcomes;
    std::string first;
    for (const LevelExchange::Offered& file : files) {
        outcomes.push_back(LevelImport::store(folder, file.name, file.bytes));
        const LevelImport::Outcome& outcome = outcomes.back();
        if (outcome.result == LevelImport::Result::Refused) {
            plat::log(plat::Priority::Warn, "MyLevels: not imported: %s", outcome.error.c_str());
        } else {
            plat::log(plat::Priority::Info, "MyLevels: imported %s", outcome.path.c_str());
            // A level that was there already counts as well, so the list turns to the first file
            // the player chose that it can show. If all were refused, this stays empty and the
            // list opens at its first page.
            first = first.empty() ? outcome.path : first;
        }
    }
    // Stored either way: a list opened later shows them.
    if (MyLevelsLayer* list = shownList()) {
        list->reload(first);
        // After reload, whose showPage clears the notice.
        list->showNotice(importNotice(outcomes));
    }
}

void MyLevelsLayer::exportBtnClicked(plat::Node* button)
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (button) {
        exportRow(button->getTag());
    }
}

void MyLevelsLayer::rateBtnClicked(plat::Node* button)
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (button) {
        rateRow(button->getTag());
    }
}

bool MyLevelsLayer::rateRow(int index)
{
    // The bounds are tested before mFiles is indexed for the level; a row without a level cannot
    // be rated.
    if (!LevelRater::host() || index < 0 || index >= static_cast<int>(mFiles.size())
        || !mFiles[static_cast<std::size_t>(index)].level) {
        return false;
    }
    RatePanel* panel = RatePanel::create(mFiles[static_cast<std::size_t>(index)].path);
    if (!panel) {
        return false;
    }
    // Order 30 puts the panel above the rest of the list, where the highest order used is 1. As a
    // child of this layer it goes when the layer goes.
    addChild(panel, 30);
    return true;
}

bool MyLevelsLayer::exportRow(int index)
{
    LevelExchange* exchange = LevelExchange::current();
    if (!exchange || index < 0 || index >= static_cast<int>(mFiles.size())) {
        return false;
    }
    const std::string& path = mFiles[static_cast<std::size_t>(index)].path;
    bool ok = false;
    std::string why;
    // Read with the same size limit that importing sets. On failure ok stays false, and why may
    // still be empty, which is why the notice has words of its own to fall back on.
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path, &ok, CustomLevel::kFileLimit, &why);
    if (!ok) {
        showNotice(fileName(path) + ": " + (why.empty() ? std::string("cannot be read") : why));
        return false;
    }
    // As it is in the folder, byte for byte: its records are kept by those bytes.
    exchange->offerFile(fileName(path), std::string(bytes.begin(), bytes.end()));
    showNotice(fileName(path) + Wording::pick(" goes to your downloads", " 已交给浏览器下载"));
    return true;
}

// Replaces the whole message; an empty string clears it. Does nothing if the label could not be
// made.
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

Json::Value MyLevelsLayer::dump() const
{
    Json::Value out(Json::objectValue);
    // Counts the files on all pages, while the rows below are those of the current page only. The
    // page number counts from 0 here, unlike the line on the screen.
    out["files"] = static_cast<Json::UInt>(mPaths.size());
    out["page"] = mPage;
    out["pages"] = getPageCount();
    Json::Value rows(Json::arrayValue);
    for (const Row& row : mFiles) {
        Json::Value entry(Json::objectValue);
        entry["file"] = fileName(row.path);
        // This and the error are as they were when the page was built; a file changed since then
        // shows up only after the page is built again.
        entry["playable"] = row.level != nullptr;
        entry["error"] = row.error;
        rows.append(entry);
    }
    out["rows"] = rows;
    out["notice"] = getNotice();
    out["canImport"] = LevelExchange::current() != nullptr;
    return out;
}
