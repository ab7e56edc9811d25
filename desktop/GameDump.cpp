#include "GameDump.h"

#include "chain/Chain.h"
#include "progress/DDConfig.h"
#include "play/FailLayer.h"
#include "playfield/FireLayer.h"
#include "play/GameScene.h"
#include "app/LevelLayer.h"
#include "app/MyLevelsLayer.h"
#include "playfield/Map.h"
#include "shop/ShopLayer.h"
#include "play/SuccessLayer.h"
#include "play/TipsNode.h"
#include "ui/InfoPanel.h"

#include "platform/core/Director.h"
#include "platform/core/OutputFile.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

std::string nodeClassName(const plat::Node* node)
{
    if (!node) {
        return "";
    }
    // typeid on the dereferenced node gives its actual class, not the plat::Node it is held as.
    const char* mangled = typeid(*node).name();
    int status = 0;
    // __cxa_demangle returns memory from malloc, hence std::free as the deleter. If it fails, the
    // mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Screens are named by their class alone.
    if (size_t colon = name.rfind("::"); colon != std::string::npos) {
        name = name.substr(colon + 2);
    }
    return name;
}

namespace {

// A screen is a plain scene with its root layer, or a scene class of its own.
const plat::Node* screenRoot(const plat::Scene* scene)
{
    // The comparison is for exactly plat::Scene; a dynamic_cast would also match derived scenes
    // such as GameScene and wrongly step down to their first child. A null or childless scene is
    // returned as it is.
    if (scene && typeid(*scene) == typeid(plat::Scene) && !scene->getChildren().empty()) {
        return scene->getChildren().front();
    }
    return scene;
}

// The shop is a screen of its own, or lies over a level.
const ShopLayer* findShop(const plat::Scene* scene, const plat::Node* root)
{
    if (auto* shop = dynamic_cast<const ShopLayer*>(root)) {
        return shop;
    }
    if (!scene) {
        return nullptr;
    }
    // Only direct children are searched, so a shop nested deeper would not be found.
    for (const plat::Node* child : scene->getChildren()) {
        if (auto* shop = dynamic_cast<const ShopLayer*>(child)) {
            return shop;
        }
    }
    return nullptr;
}

} // namespace

Json::Value dumpGame()
{
    plat::Director* director = plat::Director::getInstance();
    Json::Value dump(Json::objectValue);
    const plat::Scene* running = director->getRunningScene();
    const plat::Node* root = screenRoot(running);
    dump["screen"] = nodeClassName(root);
    dump["overlays"] = Json::Value(Json::arrayValue);
    dump["frame"] = Json::UInt64(director->getTotalFrames());
    dump["level"] = Json::Value(Json::nullValue);
    dump["score"] = Json::Value(Json::nullValue);

    DDConfig* config = DDConfig::shareConfig();
    dump["coins"] = config->getCoinNum();
    Json::Value props(Json::arrayValue);
    for (int i = 0; i < kPropTotal; ++i) {
        Json::Value prop(Json::objectValue);
        prop["count"] = config->getPropCount(i);
        prop["level"] = config->getPropLevel(i);
        props.append(prop);
    }
    dump["props"] = props;

    auto* table = dynamic_cast<const LevelLayer*>(root);
    dump["levelTable"] = table ? table->dump() : Json::Value(Json::nullValue);
    auto* mine = dynamic_cast<const MyLevelsLayer*>(root);
    dump["myLevels"] = mine ? mine->dump() : Json::Value(Json::nullValue);
    const ShopLayer* shop = findShop(running, root);
    dump["shop"] = shop ? shop->dump() : Json::Value(Json::nullValue);

    dump["chains"] = Json::Value(Json::arrayValue);
    dump["shooter"] = Json::Value(Json::nullValue);
    // The battery with its two balls, the balls in flight, and the props in play.
    const auto* game = dynamic_cast<const GameScene*>(director->getRunningScene());
    if (game && game->getFireLayer()) {
        Json::Value shooter = game->getFireLayer()->dump();
        if (game->getMap()) {
            shooter["playfield"] = game->getMap()->dump();
            dump["chains"] = Chain::dumpChains(game->getMap()->getChains());
        }
        dump["shooter"] = shooter;
    }
    dump["goals"] = Json::Value(Json::arrayValue);
    dump["jewels"] = Json::Value(Json::nullValue);
    dump["result"] = Json::Value(Json::nullValue);
    // The running results of the level (score, counts, jewels by colour, goals) and the
    // overlays over it: tips by kind, the pause screen, the shop, the result screens.
    if (game) {
        Json::Value play = game->dump();
        dump["level"] = play["level"];
        dump["score"] = play["score"];
        dump["jewels"] = play["jewels"];
        dump["goals"] = play["goals"];
        for (const plat::Node* child : game->getChildren()) {
            if (child->getZOrder() < GameScene::kFailLayerZ) {
                continue;
            }
            std::string name = nodeClassName(child);
            if (const auto* tips = dynamic_cast<const TipsNode*>(child)) {
                static const char* const kinds[] = { " start", " success", " failure" };
                name += kinds[std::clamp(static_cast<int>(tips->getTipType()), 0, 2)];
            }
            dump["overlays"].append(name);
        }
        Json::Value counts(Json::objectValue);
        for (const char* key :
            { "combo", "continuousRemovals", "awardCoin", "ending", "shopOpen", "paused" }) {
            counts[key] = play[key];
        }
        dump["play"] = counts;
        // A result screen: the payout, the stars and the level's record as it now stands.
        for (const plat::Node* child : game->getChildren()) {
            if (const auto* success = dynamic_cast<const SuccessLayer*>(child)) {
                dump["result"] = success->dump();
            } else if (const auto* fail = dynamic_cast<const FailLayer*>(child)) {
                dump["result"] = fail->dump();
            }
        }
    }
    // A panel the game drew over a screen that has no overlays of its own.
    if (!game) {
        if (const InfoPanel* panel = InfoPanel::openOn(running)) {
            dump["overlays"].append(nodeClassName(panel));
        }
    }
    return dump;
}

bool writeGameDump(const std::string& path, const Json::Value& dump, std::string& error)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    std::string text = Json::writeString(builder, dump) + "\n";
    return plat::OutputFile::writeWhole(path, text, error);
}
