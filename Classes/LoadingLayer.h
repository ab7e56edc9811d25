#pragma once

#include "platform/core/Layer.h"

#include <string>
#include <vector>

namespace plat {
class Texture2D;
}

// The first screen: shows the background and "Loading...", makes the level records
// ready, preloads every sound and asks for every image the other screens take from
// the cache by name. When the last image has arrived it gives way to the main menu.
class LoadingLayer : public plat::Layer {
public:
    static LoadingLayer* create();
    bool init() override;
    void onExit() override;

    void preLoadEffect();
    void startAddImage();
    void loadImage(const char* name);
    void imageLoadedCallback(plat::Texture2D* texture);

    int getLoadedCount() const { return mLoadedCount; }

    // The images asked for, in order (105); the language names are those in force.
    static std::vector<std::string> imageNames();

private:
    int mLoadedCount = 0;
};
