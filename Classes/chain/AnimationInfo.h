#pragma once

#include <functional>
#include <vector>

namespace plat {
class Node;
}

// One frame sequence being played by an AnimationSprite, owned by that sprite.
class AnimationInfo {
public:
    using Callback = std::function<void(plat::Node*)>;

    // loop -1 repeats forever; any other value plays the sequence once.
    AnimationInfo(const int* frames, int count, float interval, int loop);
    // Plays once, then `callback` gets `callbackNode` (the sprite that played it).
    AnimationInfo(const int* frames, int count, float interval, Callback callback, plat::Node* callbackNode);

    // Both return true once a play-once sequence has run out.
    bool nextFrame();
    bool preFrame();

    int currentFrame() const { return mFrameIndices[static_cast<std::size_t>(mPosition)]; }
    int firstFrame() const { return mFrameIndices.empty() ? 0 : mFrameIndices.front(); }

    std::vector<int> mFrameIndices;
    int mPosition = 0;
    int mCount = 0;
    int mLoop = -1;
    float mInterval = 0;
    bool mFinished = false;
    Callback mCallback;
    plat::Node* mCallbackNode = nullptr;
};
