/*
 * Draws a symbol with a trail by chaining copies in one batch node. The user moves only the head;
 * each frame update hands positions down the chain, until shadowEnd stops the updates and removes
 * the node. The callback action is meant to run last in the head's movement.
 */
#include "chain/ShadowSprite.h"

#include "common/NodeCreation.h"

#include "platform/core/Log.h"

#include <algorithm>

ShadowSprite* ShadowSprite::createShadowSprite(
    plat::Texture2D* texture, int count, plat::Point position, unsigned char secondOpacity)
{
    if (count <= 1) {
        plat::logAssert("Classes/ShadowSprite", "createShadowSprite", __LINE__);
        return nullptr;
    }
    return initAndAutorelease(new ShadowSprite, &ShadowSprite::initShadow, texture, count, position, secondOpacity);
}

ShadowSprite::~ShadowSprite() = default;

bool ShadowSprite::initShadow(
    plat::Texture2D* texture, int count, plat::Point position, unsigned char secondOpacity)
{
    if (!Node::init() || !texture) {
        return false;
    }
    mCount = count;
    mTexture = texture;
    mStart = position;
    mSecondOpacity = secondOpacity;
    mBatch = plat::SpriteBatchNode::createWithTexture(texture, static_cast<unsigned>(count));
    if (!mBatch) {
        return false;
    }
    addChild(mBatch.get());
    // The copies fade evenly from secondOpacity towards nothing.
    const float step = static_cast<float>(secondOpacity) / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        plat::Sprite* sprite = plat::Sprite::createWithTexture(texture);
        if (!sprite) {
            return false;
        }
        int opacity = 255;
        // With secondOpacity 60 and count 4 the step is 15, so the copies get 255, 45, 30 and 15.
        if (i > 0) {
            opacity = std::clamp(
                static_cast<int>(static_cast<float>(secondOpacity) - static_cast<float>(i) * step), 0, 255);
        }
        sprite->setOpacity(static_cast<uint8_t>(opacity));
        sprite->setPosition(position);
        // Falling z-orders keep the head on top and each copy above the one behind it.
        mBatch->addChild(sprite, count - i);
        mSprites.push_back(sprite);
    }
    scheduleUpdate();
    return true;
}

void ShadowSprite::update(float)
{
    // Runs from the back so that each copy takes the position its predecessor had before this
    // pass; from the front, all copies would land on the head at once.
    for (std::size_t i = mSprites.size() - 1; i >= 1; --i) {
        mSprites[i]->setPosition(mSprites[i - 1]->getPosition());
    }
}

plat::CallFunc* ShadowSprite::getShadowDefaultCallback()
{
    return plat::CallFunc::create([this] { shadowEnd(); });
}

void ShadowSprite::shadowEnd()
{
    // Removal from the parent may drop the last other reference, so this one keeps the node alive
    // until the method returns.
    plat::RefPtr<ShadowSprite> keep(this);
    unscheduleUpdate();
    removeFromParentAndCleanup(true);
}
