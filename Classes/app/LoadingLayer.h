#pragma once

#include "platform/core/Layer.h"

#include <functional>
#include <string>
#include <vector>

namespace plat {
class Scene;
class Texture2D;
}

// The first screen: shows the background and the word "Loading…" in the game's language,
// makes the level records
// ready, preloads every sound and asks for every image the other screens take from
// the cache by name. When the last image has arrived it gives way to the main menu.
class LoadingLayer : public plat::Layer {
public:
    static constexpr int kLoadingWordTag = 1;

    static LoadingLayer* create();
    bool init() override;
    void onExit() override;

    void preLoadEffect();
    void startAddImage();
    void loadImage(const char* name);
    void imageLoadedCallback(plat::Texture2D* texture);

    int getLoadedCount() const { return mLoadedCount; }

    // Where the loading screen leads once everything is in: the main menu, unless the
    // player asked for a level on the command line.
    void setNextScene(std::function<plat::Scene*()> next) { mNextScene = std::move(next); }

    // The images asked for, in order (105); the language names are those in force.
    static std::vector<std::string> imageNames();

private:
    int mLoadedCount = 0;
    std::function<plat::Scene*()> mNextScene;
};
