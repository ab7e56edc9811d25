/*
 * Answers a request for more coins with the app's own offer list or, where there is none, with a
 * panel built here. showOffers makes that choice. init lays the panel out from top to bottom:
 * title, notice, coin picture, then four ways to earn coins.
 */
#include "shop/OffersPanel.h"

#include "common/AndroidBridge.h"
#include "common/NodeCreation.h"
#include "common/Wording.h"

#include "platform/core/Sprite.h"
#include "platform/core/TextureCache.h"

OffersPanel* OffersPanel::create()
{
    return initAndAutorelease(new OffersPanel(), &OffersPanel::init);
}

void OffersPanel::showOffers(plat::Node* screen)
{
    if (AndroidBridge::hasApplist()) {
        AndroidBridge::showApplist();
        return;
    }
    InfoPanel::open(create(), screen);
}

bool OffersPanel::init()
{
    if (!initWithTitle("offers", Wording::pick("More coins", "更多金币"))) {
        return false;
    }
    const float mid = kPanelSize.width / 2;
    addText(Wording::pick("No coin offers on this device.", "本设备没有金币优惠。"), 22, { mid, 488 }, { 0.5f, 0.5f },
        kTitleColour, { 380, 60 });
    // Without the picture the panel still opens; the texts have fixed positions and do not move
    // up.
    if (plat::Texture2D* coins = plat::TextureCache::getInstance()->addImage("someCoins3.png")) {
        plat::Sprite* pile = plat::Sprite::createWithTexture(coins);
        pile->setPosition(mid, 392);
        mPanel->addChild(pile);
    }
    addText(Wording::pick("Coins are won in play:", "金币在游戏中赢取："), 20, { mid, 318 }, { 0.5f, 0.5f });
    const char* ways[] = {
        Wording::pick("• Every level you win pays coins as its track empties.", "• 每次过关，轨道清空时都会获得金币。"),
        Wording::pick("• Every jewel you collect adds more.", "• 每收集一颗宝石，还会多得金币。"),
        Wording::pick("• Survive levels pay a bonus when the clock runs out.", "• 坚持关卡在时间到时另有奖励。"),
        Wording::pick("• Replay won levels to earn again.", "• 重玩已过的关卡也能再次赢取。"),
    };
    // The rows are centred on y 270, 222, 174 and 126. Their boxes are 44 high, so the step of 48
    // leaves 4 between neighbours.
    float y = 270;
    for (const char* way : ways) {
        addText(way, 17, { 40, y }, { 0, 0.5f }, kTextColour, { 360, 44 });
        y -= 48;
    }
    return true;
}
