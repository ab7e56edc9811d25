#pragma once

#include <string>

// Calls into the app's services (its "Java part") through the platform's static-method
// registry. A service the app does not offer is skipped; the game goes on as if it had
// been used.
class AndroidBridge {
public:
    // Where the app's services live. The desktop registers its services under the same
    // paths.
    static constexpr const char* kActivityClass = "org/glimmora/app/GlimmoraActivity";
    static constexpr const char* kActivityBaseClass = "org/glimmora/app/GlimmoraBaseActivity";
    static constexpr const char* kDatabaseHelperClass = "org/glimmora/app/GlimmoraDatabaseHelper";

    static void showLeaderboard();
    // The platform's own board `board` as lines of "score date", best first; false when
    // the app has no board to read (the game then shows only its own records).
    static bool getLeaderboard(int board, std::string& lines);
    // Whether the app has an offer list to open; without one the shop explains itself.
    static bool hasApplist();
    static void submitScore(int score, int board);
    static void share();
    static void rating();
    static void sendAnalyticEvent(const char* name);

    static void showInterstitial() { }
    static void hideBannerAd() { }
    static void showBannerAdRightNow() { }
    static void buyProductIdentifier(const char* /*productId*/) { }

    // Services the shop and the records reach directly; a missing one is skipped quietly.
    static void showApplist();
    // Coins the app has awarded since the last call; 0 when it offers no awards.
    static int getAwardCoins();
    // Returns once the prepared database is in the database folder (or the player's own
    // database was kept).
    static void copySqlite();

    // "()V" on `classPath`; logs "method not found!!!" when the app lacks it.
    static void jniCommonVoidCall(const char* methodName, const char* classPath);
    // "(II)V" on `classPath` with a and b in that order; logs "没有此方法!" when missing.
    static void jniCommonVoidCall(const char* methodName, const char* classPath, int a, int b);
};
