/*
 * Supplies the table and the row building blocks that the shop's pages share. initPage stores the
 * row count and height and creates the table, which then asks this object for sizes, counts and
 * cells. A page's tableCellAtIndex starts with rowBackground, then either adds children under
 * fixed tags or rewrites those it finds under them. The tags tie the two paths together: a child
 * added under one tag and refilled under another would keep showing its old row.
 */
#include "shop/ShopPage.h"

#include "ui/ListButton.h"
#include "shop/ShopLayer.h"
#include "common/Util.h"

#include "platform/core/LabelAtlas.h"
#include "platform/core/Actions.h"
#include "platform/core/LabelTTF.h"
#include "platform/core/Log.h"
#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

namespace {

constexpr plat::Point kRowOrigin { 50, 5 };
constexpr plat::Point kIconAt { 58, 61 };
constexpr plat::Point kButtonAt { 325, 30 };
constexpr float kButtonNumberScale = 0.4f;
constexpr plat::Color3B kAffordable { 255, 255, 255 };
constexpr plat::Color3B kTooDear { 125, 112, 132 };
// A tag of its own lets refuse stop an earlier shake without touching other actions on the button.
constexpr int kShakeTag = 41;

} // namespace

bool ShopPage::initPage(unsigned rows, float rowHeight)
{
    if (!plat::Layer::init()) {
        return false;
    }
    // Stored before the table is created, since the table asks for both through the data source;
    // left at 0 they would give it no rows.
    mRows = rows;
    mRowHeight = rowHeight;
    mTableView = plat::TableView::create(this, kShopTableSize);
    if (!mTableView) {
        return false;
    }
    mTableView->setDelegate(this);
    mTableView->setVerticalFillOrder(plat::TableViewFillOrder::TopDown);
    mTableView->setPosition(kShopTableOrigin);
    addChild(mTableView, 0, kTableTag);
    mTableView->reloadData();
    return true;
}

plat::Size ShopPage::cellSizeForTable(plat::TableView*)
{
    return { kShopTableSize.width, mRowHeight };
}

unsigned ShopPage::numberOfCellsInTableView(plat::TableView*)
{
    return mRows;
}

void ShopPage::tableCellTouched(plat::TableView*, plat::TableViewCell*) { }

// Gives a shop only once the page hangs in a tab bar that itself hangs in the shop, so it is of no
// use during init.
ShopLayer* ShopPage::getShop() const
{
    plat::Node* bar = getParent();
    return bar ? dynamic_cast<ShopLayer*>(bar->getParent()) : nullptr;
}

void ShopPage::reloadKeepingOffset()
{
    auto* table = dynamic_cast<plat::TableView*>(getChildByTag(kTableTag));
    if (!table) {
        return;
    }
    // Read before the reload and put back without animation, so a purchase far down the list does
    // not make it jump.
    plat::Point offset = table->getContentOffset();
    table->reloadData();
    table->setContentOffset(offset, false);
}

plat::Texture2D* ShopPage::image(const char* name)
{
    return plat::TextureCache::getInstance()->addImage(name);
}

plat::LabelAtlas* ShopPage::numberLabel(const std::string& text)
{
    // Glyphs are 26 by 30 and the atlas starts at '.', which comes before the digits in ASCII, so
    // both "300" and "24.99" can be drawn.
    return plat::LabelAtlas::create(text, kNumberAtlas, 26, 30, '.');
}

plat::Sprite* ShopPage::rowBackground(
    plat::TableView* table, const char* imageName, plat::TableViewCell*& cell, bool& created)
{
    // No cell to reuse means the caller has to add the children; a reused cell keeps them and
    // needs only new contents.
    cell = table->dequeueCell();
    created = !cell;
    if (cell) {
        auto* background = dynamic_cast<plat::Sprite*>(cell->getChildByTag(kBackgroundTag));
        if (background) {
            return background;
        }
        // A cell without its background cannot be refilled; it is built again.
        plat::logAssert("Classes/ShopPage", "rowBackground", __LINE__);
        cell->removeAllChildren();
        created = true;
    } else {
        cell = plat::TableViewCell::create();
    }
    plat::Sprite* background = plat::Sprite::createWithTexture(image(imageName));
    if (!background) {
        // An empty sprite takes the place of a missing image, so callers can add children without
        // testing for null.
        background = plat::Sprite::create();
    }
    background->setAnchorPoint({ 0, 0 });
    background->setPosition(kRowOrigin);
    cell->addChild(background, 0, kBackgroundTag);
    return background;
}

plat::LabelTTF* ShopPage::addText(
    plat::Node* parent, const std::string& text, float size, plat::Point at, int tag, plat::Size box)
{
    // A box with a width wraps the text inside it and centres it vertically; the default zero size
    // gives a label as large as its text.
    plat::LabelTTF* label = box.width > 0 ? plat::LabelTTF::create(text, kTextFont, size, box,
                                plat::TextAlignment::Left, plat::VerticalTextAlignment::Center)
                                          : plat::LabelTTF::create(text, kTextFont, size);
    if (!label) {
        return nullptr;
    }
    label->setColor(kShopTextColor);
    label->setAnchorPoint({ 0, 0.5f });
    label->setPosition(at);
    parent->addChild(label, 0, tag);
    return label;
}

void ShopPage::setText(plat::Node* parent, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<plat::LabelTTF*>(parent->getChildByTag(tag))) {
        if (label->getString() != text) {
            label->setString(text);
        }
    }
}

void ShopPage::setNumber(plat::Node* parent, int tag, const std::string& text)
{
    if (auto* label = dynamic_cast<plat::LabelAtlas*>(parent->getChildByTag(tag))) {
        label->setString(text);
    }
}

plat::Sprite* ShopPage::addIcon(plat::Node* parent, const char* imageName, int tag, float scale)
{
    plat::Sprite* icon = plat::Sprite::createWithTexture(image(imageName));
    if (!icon) {
        // Even without an image the icon exists under its tag, so setIcon can give it a texture on
        // a later refill.
        icon = plat::Sprite::create();
    }
    icon->setPosition(kIconAt);
    icon->setScale(scale);
    parent->addChild(icon, 0, tag);
    return icon;
}

void ShopPage::setIcon(plat::Node* parent, int tag, const char* imageName)
{
    auto* icon = dynamic_cast<plat::Sprite*>(parent->getChildByTag(tag));
    plat::Texture2D* texture = image(imageName);
    if (icon && texture && icon->getTexture() != texture) {
        icon->setTexture(texture);
        // The rectangle is set along with the texture; otherwise the new image would be cut to the
        // size of the previous one.
        icon->setTextureRect(
            plat::Rect(0, 0, texture->getContentSize().width, texture->getContentSize().height));
    }
}

ListButton* ShopPage::addRowButton(plat::Node* parent, const char* imageName, int row,
    const std::string& number, int numberTag, plat::Point numberAt)
{
    ListButton* button = ListButton::createListButton(image(imageName));
    if (!button) {
        return nullptr;
    }
    button->setPosition(kButtonAt);
    button->setIndex(row);
    parent->addChild(button, 0, kButtonTag);
    if (plat::LabelAtlas* label = numberLabel(number)) {
        label->setScale(kButtonNumberScale);
        label->setAnchorPoint({ 0, 0.5f });
        label->setPosition(numberAt);
        // As a child of the button the number moves with it when it shakes and disappears with it
        // when it is hidden.
        button->addChild(label, 0, numberTag);
    }
    return button;
}

void ShopPage::showAffordable(ListButton* button, int numberTag, bool affordable)
{
    if (!button) {
        return;
    }
    const plat::Color3B colour = affordable ? kAffordable : kTooDear;
    button->setColor(colour);
    if (plat::Node* number = button->getChildByTag(numberTag)) {
        number->setColor(colour);
    }
}

void ShopPage::refuse(ListButton* button)
{
    if (!button) {
        return;
    }
    // From its own place every time, so taps in quick succession never walk it away.
    button->stopActionByTag(kShakeTag);
    button->setPosition(kButtonAt);
    // The moves add up to zero (5 - 10 + 10 - 5), so x runs 325, 330, 320, 330, 325 and the button
    // ends where it began after 0.24 s.
    plat::Action* shake = plat::Sequence::create({
        plat::MoveBy::create(0.04f, plat::Point(5, 0)),
        plat::MoveBy::create(0.08f, plat::Point(-10, 0)),
        plat::MoveBy::create(0.08f, plat::Point(10, 0)),
        plat::MoveBy::create(0.04f, plat::Point(-5, 0)),
    });
    shake->setTag(kShakeTag);
    button->runAction(shake);
}
