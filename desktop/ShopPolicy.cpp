/*
 * Turns a skill into a shopping list and applies it to the player's settings. The choice is made
 * on plain numbers in choose, which changes nothing outside itself; shop feeds it the current
 * coins, stock and levels, then carries out what it returns. startingProps puts emptying and
 * shopping together for the start of a run, and tally adds purchases up for a report.
 */
#include "ShopPolicy.h"

#include "common/PropInfo.h"
#include "progress/DDConfig.h"
#include "shop/UpdateLayer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

struct Keep {
    int prop;
    int count;
};

struct SkillShopping {
    int fromSkill;
    std::vector<Keep> keep; // bought in this order while short
    int upgradeProp; // -1 none
    int upgradeReserve; // coins left over after an upgrade
};

// From the most skilled down: the first row whose skill the player has.
const SkillShopping kShopping[] = {
    { 5, { { kPropPause, 1 }, { kPropBack, 1 }, { kPropFire, 1 }, { kPropMagic, 1 } }, kPropBack, 500 },
    { 4, { { kPropPause, 1 }, { kPropBack, 1 }, { kPropFire, 1 } }, -1, 0 },
    { 3, { { kPropPause, 1 }, { kPropBack, 1 } }, -1, 0 },
    { 1, {}, -1, 0 },
};

// A prop the buy page does not sell is never affordable.
int price(int prop)
{
    const char* text = kPropInfos[prop].price;
    return text ? std::atoi(text) : std::numeric_limits<int>::max();
}

} // namespace

// Out of range skills take the nearest end, 0 as 1 and 9 as 5, so the table's last row matches
// whoever is left.
ShopPolicy::ShopPolicy(int skill)
    : mSkill(std::clamp(skill, 1, 5))
{
}

std::vector<ShopPolicy::Purchase> ShopPolicy::choose(
    int coins, const std::vector<int>& stock, const std::vector<int>& levels) const
{
    const SkillShopping* row = &kShopping[std::size(kShopping) - 1];
    // Rows must stay in falling order of fromSkill, as the first match wins: skill 2 passes 5, 4
    // and 3 and lands on the row that buys nothing.
    for (const SkillShopping& each : kShopping) {
        if (mSkill >= each.fromSkill) {
            row = &each;
            break;
        }
    }
    std::vector<Purchase> bought;
    // An index past the end of a short list counts as 0, that is, none held or no upgrade.
    auto at = [](const std::vector<int>& list, int prop) {
        return prop >= 0 && prop < static_cast<int>(list.size()) ? list[static_cast<std::size_t>(prop)] : 0;
    };
    for (const Keep& keep : row->keep) {
        // Only the shortfall is bought. A prop too dear for the coins left is passed over, and the
        // later ones are still tried.
        for (int held = at(stock, keep.prop); held < keep.count && coins >= price(keep.prop); ++held) {
            coins -= price(keep.prop);
            bought.push_back({ keep.prop, false, price(keep.prop) });
        }
    }
    if (row->upgradeProp >= 0) {
        const int level = at(levels, row->upgradeProp);
        // Coins are what the props above left over. At a cost of 300 and a reserve of 500, 800
        // coins buy the upgrade and 799 do not. At most one level is bought per call.
        if (level < UpdateLayer::kMaxLevel && coins >= UpdateLayer::upgradeCost(level) + row->upgradeReserve) {
            bought.push_back({ row->upgradeProp, true, UpdateLayer::upgradeCost(level) });
        }
    }
    return bought;
}

std::vector<ShopPolicy::Purchase> ShopPolicy::shop(DDConfig& config) const
{
    std::vector<int> stock;
    std::vector<int> levels;
    for (int prop = 0; prop < kPropTotal; ++prop) {
        stock.push_back(config.getPropCount(prop));
        levels.push_back(config.getPropLevel(prop));
    }
    const std::vector<Purchase> bought = choose(config.getCoinNum(), stock, levels);
    for (const Purchase& purchase : bought) {
        config.setCoinNum(config.getCoinNum() - purchase.cost);
        if (purchase.upgrade) {
            // upgradeProp takes the level to reach, not the number of levels to add.
            config.upgradeProp(purchase.prop, config.getPropLevel(purchase.prop) + 1);
        } else {
            config.addPropCount(purchase.prop, 1);
        }
    }
    return bought;
}

std::string ShopPolicy::propName(int prop)
{
    return prop >= 0 && prop < kPropTotal ? kPropInfos[prop].name : "";
}

void ShopPolicy::emptyStock(DDConfig& config)
{
    for (int prop = 0; prop < kPropTotal; ++prop) {
        config.reducePropCount(prop, config.getPropCount(prop));
    }
}

void ShopPolicy::tally(const std::vector<Purchase>& bought, Json::Value& into)
{
    if (!into.isObject()) {
        into = Json::Value(Json::objectValue);
    }
    for (const Purchase& purchase : bought) {
        // The "upgrades" object appears with the first upgrade, so a tally without any has no such
        // key.
        Json::Value& counts = purchase.upgrade ? into["upgrades"] : into;
        const std::string name = propName(purchase.prop);
        // A name not yet counted reads as null, which asInt gives as 0, so the first purchase
        // makes 1.
        counts[name] = counts[name].asInt() + 1;
    }
}

void ShopPolicy::startingProps(DDConfig& config, const std::string& props, int skill)
{
    // Any word other than "stock" empties the props; coins and upgrade levels stay as they are.
    if (props != "stock") {
        emptyStock(config);
    }
    if (props == "campaign") {
        ShopPolicy(skill).shop(config);
    }
}
