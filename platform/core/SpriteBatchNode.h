#pragma once

#include "platform/core/Node.h"
#include "platform/core/Texture2D.h"

#include <string>

namespace plat {

// A parent for many sprites of one texture. It draws like any node; a backend may use
// the shared texture to draw the children in one go.
class SpriteBatchNode : public Node {
public:
    SpriteBatchNode() = default;
    static SpriteBatchNode* create(const std::string& file, unsigned capacity = 29);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, unsigned capacity = 29);
    bool initWithTexture(Texture2D* texture, unsigned capacity);

    Texture2D* getTexture() const { return mTexture.get(); }
    unsigned getCapacity() const { return mCapacity; }

private:
    RefPtr<Texture2D> mTexture;
    unsigned mCapacity = 0;
};

} // namespace plat
