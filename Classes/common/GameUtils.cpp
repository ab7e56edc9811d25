/*
 * Passes each request straight on to the AndroidBridge function of the same name, with its
 * arguments unchanged and no state of its own. What happens when a service is missing is settled
 * in the bridge.
 */
#include "common/GameUtils.h"

#include "common/AndroidBridge.h"

void GameUtils::showLeaderboard()
{
    AndroidBridge::showLeaderboard();
}

void GameUtils::submitScore(int score, int board)
{
    AndroidBridge::submitScore(score, board);
}

void GameUtils::share()
{
    AndroidBridge::share();
}

void GameUtils::rating()
{
    AndroidBridge::rating();
}

void GameUtils::sendAnalyticEvent(const char* name)
{
    AndroidBridge::sendAnalyticEvent(name);
}

void GameUtils::showInterstitial()
{
    AndroidBridge::showInterstitial();
}

void GameUtils::hideBannerAd()
{
    AndroidBridge::hideBannerAd();
}

void GameUtils::showBannerAdRightNow()
{
    AndroidBridge::showBannerAdRightNow();
}

// The bridge's function has an empty body, so the id is not read.
void GameUtils::buyProductIdentifier(const char* productId)
{
    AndroidBridge::buyProductIdentifier(productId);
}
