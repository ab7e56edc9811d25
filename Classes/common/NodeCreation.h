#pragma once

#include <functional>
#include <utility>

// How every node of the game is made: `node`, fresh from new, goes through `init` (a
// member function of it, or anything callable with it, given `args`) and is handed to
// the autorelease pool; when init fails it is freed and the answer is nullptr. Each
// class's createX is this one line.
template <class T, class Init, class... Args> T* initAndAutorelease(T* node, Init&& init, Args&&... args)
{
    if (std::invoke(std::forward<Init>(init), node, std::forward<Args>(args)...)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}
