/*
 * Creates a node that holds a reference to one shared texture and a capacity figure, loading the
 * texture through the cache when given a file name.
 */
#include "platform/core/SpriteBatchNode.h"

#include "platform/core/TextureCache.h"

namespace plat {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, unsigned capacity)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    return texture ? createWithTexture(texture, capacity) : nullptr;
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, unsigned capacity)
{
    auto* batch = new SpriteBatchNode;
    if (batch->initWithTexture(texture, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, unsigned capacity)
{
    // A null texture fails before the base is initialised; createWithTexture then deletes the
    // object.
    if (!texture || !Node::init()) {
        return false;
    }
    mTexture = texture;
    mCapacity = capacity;
    return true;
}

} // namespace plat
