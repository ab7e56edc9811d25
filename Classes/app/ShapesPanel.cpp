/*
 * Shows the starting shapes as a paged grid of buttons and hands the chosen one to the editor. A
 * single index runs through all pages, 0 for the blank canvas and then the families in registry
 * order, and each button carries it as its tag. A click passes that tag to choose, which gives the
 * editor the level and then takes the panel down. Turning a page throws away the old buttons and
 * builds new ones.
 */
#include "app/ShapesPanel.h"

#include "app/EditorLayer.h"
#include "common/NodeCreation.h"
#include "common/Wording.h"
#include "level/FamilySketches.h"
#include "progress/DDConfig.h"
#include "ui/WordButton.h"

#include "platform/core/LabelTTF.h"

#include <map>
#include <string>

namespace {

// The families' names as a Chinese player reads them; a family the table lacks shows
// its own name.
std::string shownName(const std::string& family)
{
    static const std::map<std::string, const char*> kChinese = {
        { "spiral in", "内旋" }, { "wanderer", "漫游" }, { "spiral out", "外旋" }, { "rim", "环边" },
        { "hook", "钩" }, { "cardioid", "心形" }, { "figure eight", "8字" }, { "lissajous", "利萨如" },
        { "first serpentine", "初蛇形" }, { "serpentine", "蛇形" }, { "zigzag", "之字" }, { "loop", "圈" },
        { "clover", "三叶草" }, { "side entry", "侧入" }, { "diagonal zigzag", "斜之字" }, { "coil", "盘绕" },
        { "horseshoe", "马蹄" }, { "twin columns", "双柱" }, { "twin serpents", "双蛇" }, { "twin spiral", "双旋" },
        { "twin rings", "双环" }, { "twin vortex", "双涡" }, { "twin terraces", "双阶" }, { "stacked vortex", "叠涡" },
        { "triple rings", "三环" }, { "triple spiral", "三旋" }, { "triple columns", "三柱" }, { "triple arches", "三拱" },
    };
    auto found = kChinese.find(family);
    return Wording::chinese() && found != kChinese.end() ? found->second : family;
}

} // namespace

ShapesPanel* ShapesPanel::create(EditorLayer* editor)
{
    return initAndAutorelease(new ShapesPanel(), &ShapesPanel::initWithEditor, editor);
}

int ShapesPanel::shapeCount()
{
    // The extra one is the blank canvas, which is why family lookups elsewhere subtract 1 from the
    // index.
    return 1 + static_cast<int>(FamilySketches::all().size());
}

bool ShapesPanel::initWithEditor(EditorLayer* editor)
{
    // A null editor is refused here because choose uses it without a check.
    if (!editor || !initWithTitle("editor-shapes", Wording::pick("Start from", "从形状开始"))) {
        return false;
    }
    mEditor = editor;
    if (shapeCount() > kPerPage) {
        if (WordButton* more = WordButton::create(Wording::pick("More", "更多"), WordButton::Width::Normal)) {
            more->setPosition({ kPanelSize.width / 2, 60 });
            more->setOnClickListener(this, &ShapesPanel::nextPageClicked);
            // Added to the panel and not to the page's node, so it survives the page change that
            // its own click causes.
            getPanel()->addChild(more, 1);
        }
    }
    showPage(0);
    return true;
}

void ShapesPanel::showPage(int page)
{
    if (mPageNode) {
        mPageNode->removeFromParentAndCleanup(true);
    }
    mPage = page;
    mPageNode = plat::Node::create();
    getPanel()->addChild(mPageNode, 1);
    const std::vector<FamilySketches::Family>& families = FamilySketches::all();
    for (int slot = 0; slot < kPerPage; ++slot) {
        // Slot 2 of page 1 is index 14, which shows families[13].
        const int index = page * kPerPage + slot;
        if (index >= shapeCount()) {
            break;
        }
        const std::string words = index == 0 ? Wording::pick("Blank", "空白")
                                             : shownName(families[static_cast<std::size_t>(index - 1)].name);
        WordButton* button = WordButton::create(words, WordButton::Width::Wide, 12);
        // A button that cannot be made leaves its cell empty; the others keep their places, since
        // the position comes from the slot.
        if (!button) {
            continue;
        }
        button->setScale(1.55f);
        // Integer division gives the row: slot 5 is column 1, row 2, so it sits at x 320 and y 470
        // - 2 * 62 = 346.
        button->setPosition({ kColumnX[slot % kColumns], kFirstRowY - kRowGap * static_cast<float>(slot / kColumns) });
        button->setOnClickListener(this, &ShapesPanel::shapeClicked);
        button->setTag(index);
        mPageNode->addChild(button);
    }
}

void ShapesPanel::nextPageClicked()
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    // Rounds up, so a part-filled page counts: 29 shapes give 40 / 12 = 3 pages. After the last
    // page the count wraps to the first.
    const int pages = (shapeCount() + kPerPage - 1) / kPerPage;
    showPage((mPage + 1) % pages);
}

void ShapesPanel::shapeClicked(plat::Node* button)
{
    DDConfig::shareConfig()->playEffect("sounds/clicksound.mp3");
    if (button) {
        choose(button->getTag());
    }
}

bool ShapesPanel::choose(int index)
{
    if (index < 0 || index >= shapeCount()) {
        return false;
    }
    // Held by value, because the blank shape comes from a temporary draft that is gone after this
    // statement.
    const levels::Level shape
        = index == 0 ? LevelDraft().level() : FamilySketches::all()[static_cast<std::size_t>(index - 1)].level;
    mEditor->startFrom(shape);
    // Keep the panel alive until the button's own call has returned.
    plat::RefPtr<ShapesPanel> self(this);
    removeFromParentAndCleanup(true);
    return true;
}
