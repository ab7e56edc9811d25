#include "platform/core/ProgressTimer.h"

#include <algorithm>

namespace plat {

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer;
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({ 0.5f, 0.5f });
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage)
{
    mPercentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    mSprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : SizeZero);
}

void ProgressTimer::draw(Renderer&, const AffineTransform&)
{
    // Drawn by the backend issue's implementation (triangles over the sprite's texture).
}

} // namespace plat
