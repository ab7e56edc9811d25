#pragma once

#include <json/value.h>

#include <string>
#include <vector>

class DDConfig;

// How a player of each skill spends coins between two tries of a level it has just
// lost: only on the props that player reaches for during play, one at a time in a fixed
// order, at the shop's prices. A beginner presses no prop button and buys nothing; the
// middle player keeps one pause and one back; the expert also one fire and one magic,
// and upgrades back once the coins pay for it with a reserve left over.
class ShopPolicy {
public:
    struct Purchase {
        int prop = 0; // prop index
        bool upgrade = false; // a level more rather than one more in stock
        int cost = 0;
    };

    explicit ShopPolicy(int skill);

    // What the player buys with `coins`, holding `stock` and `levels` (by prop index), in
    // the order bought.
    std::vector<Purchase> choose(int coins, const std::vector<int>& stock, const std::vector<int>& levels) const;
    // Buys it through the player's settings, as the shop's buttons do: the coins go, the
    // prop or its level comes.
    std::vector<Purchase> shop(DDConfig& config) const;

    // The player holds none of the props sold in the shop.
    static void emptyStock(DDConfig& config);
    // An autoplayed run starts with the props asked for: "stock" keeps a fresh folder's,
    // "none" empties it, "campaign" empties it and shops with the coins there are.
    static void startingProps(DDConfig& config, const std::string& props, int skill);
    // Adds `bought` to `into`: {"pause": 1, "upgrades": {"back": 1}, ...}.
    static void tally(const std::vector<Purchase>& bought, Json::Value& into);
    // The name of prop index `prop` in the reports ("back", "pause", ...).
    static std::string propName(int prop);

private:
    int mSkill = 1;
};
