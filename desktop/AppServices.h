#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace plat {
class JavaCallRegistry;
}

// The app's own services on the desktop, the part a phone build would write in Java:
// the database copy, a local leaderboard, coin awards, and log lines for the services
// a desktop has no use for. The desktop has no offer list, so the game tells the player
// so itself. Nothing here reaches the network.
namespace AppServices {

// Registers every service under the class paths the game's bridge calls. main calls
// this once, before the loading screen runs.
void registerDesktopServices(plat::JavaCallRegistry& registry);

// --- "copySqlite" ---
// Puts the shipped database in the database folder unless the player already has a
// usable one there. A file that is not a readable records database is moved aside,
// never deleted, and the copy is made through a temporary file and a rename.
void copySqlite();

// --- "submitScore" / "getLeaderboard" ---
struct LeaderboardEntry {
    int score = 0;
    std::string date; // "YYYY-MM-DD", local time of the submission
};
constexpr int kLeaderboardSize = 10;
// Best totals of one board, highest first.
std::vector<LeaderboardEntry> leaderboard(int board);
void submitScore(int score, int board);
// The board as the game reads it: "score date" a line, best first.
std::string leaderboardText(int board);

// --- "getAwardCoins" ---
// Coins granted by the award file dropped in the writable folder since the last call;
// every award (by its name) pays once, ever. A paid award is marked in the preference
// store, for the caller's save of the new balance to store with it; the claimed file
// stays until a later call finds the marks stored, so that a game killed before its save
// is paid at its next start instead.
int getAwardCoins();

// --- services with nothing to do on the desktop but say so ---
void share();
void rate();
void sendAnalyticEvent(const std::string& name);

// Where dates come from; tests fix it.
using ClockHook = std::time_t (*)();
void setClockHook(ClockHook hook);

// File names in the writable folder.
constexpr const char* kLeaderboardFile = "leaderboard.json";
constexpr const char* kAwardFile = "award_coins.txt";
constexpr const char* kClaimedAwardsFile = "award_coins_claimed.txt";
// The preference-store key of a paid award: this prefix and the award's name (a bool).
constexpr const char* kPaidAwardKeyPrefix = "award_paid.";

} // namespace AppServices
