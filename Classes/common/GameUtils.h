#pragma once

// What screens ask of the app around the game: leaderboards, sharing, rating, analytics,
// and the places where advertisements and purchases would be requested. Every call
// returns at once; nothing it answers changes the game.
class GameUtils {
public:
    static void showLeaderboard();
    static void submitScore(int score, int board);
    static void share();
    static void rating();
    static void sendAnalyticEvent(const char* name);

    // The game serves no advertisements and sells nothing: these only mark where the
    // screens would ask.
    static void showInterstitial();
    static void hideBannerAd();
    static void showBannerAdRightNow();
    static void buyProductIdentifier(const char* productId);
};
