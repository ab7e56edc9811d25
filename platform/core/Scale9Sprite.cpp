#include "platform/core/Scale9Sprite.h"

#include "platform/core/TextureCache.h"

namespace plat {

Scale9Sprite* Scale9Sprite::create(const std::string& file)
{
    return create(file, RectZero, RectZero);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    Texture2D* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) {
        return nullptr;
    }
    auto* sprite = new Scale9Sprite;
    if (sprite->initWithTexture(texture, rect, capInsets)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, const Rect& capInsets)
{
    if (!texture || !Node::init()) {
        return false;
    }
    mTexture = texture;
    Size whole = texture->getContentSize();
    mRect = rect.size.width > 0 && rect.size.height > 0 ? rect : Rect(0, 0, whole.width, whole.height);
    mCapInsets = capInsets;
    setAnchorPoint({ 0.5f, 0.5f });
    setPreferredSize(mRect.size);
    return true;
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    mPreferredSize = size;
    Node::setContentSize(size);
}

void Scale9Sprite::setContentSize(const Size& size)
{
    mPreferredSize = size;
    Node::setContentSize(size);
}

void Scale9Sprite::draw(Renderer&, const AffineTransform&)
{
    // Nine quads: implemented with the desktop backend.
}

} // namespace plat
