#pragma once

#include "platform/core/Actions.h"
#include "platform/core/Node.h"
#include "platform/core/Sprite.h"
#include "platform/core/SpriteBatchNode.h"

#include <vector>

// A flying symbol with a fading trail: the head (entry 0 of the copies) is moved by
// the user, and each copy behind it follows one frame later.
class ShadowSprite : public plat::Node {
public:
    // count must be at least 2 (logged, nothing made otherwise).
    static ShadowSprite* createShadowSprite(
        plat::Texture2D* texture, int count, plat::Point position, unsigned char secondOpacity = 60);
    ~ShadowSprite() override;

    bool initShadow(plat::Texture2D* texture, int count, plat::Point position, unsigned char secondOpacity);
    void update(float dt) override;

    // A call-back action that ends the trail.
    plat::CallFunc* getShadowDefaultCallback();
    void shadowEnd();

    plat::Sprite* getHead() const { return mSprites.empty() ? nullptr : mSprites.front(); }
    const std::vector<plat::Sprite*>& getSprites() const { return mSprites; }
    virtual unsigned char getSecondOpacity() const { return mSecondOpacity; }
    virtual void setSecondOpacity(unsigned char opacity) { mSecondOpacity = opacity; }

protected:
    ShadowSprite() = default;

private:
    plat::RefPtr<plat::SpriteBatchNode> mBatch;
    int mCount = 0;
    plat::RefPtr<plat::Texture2D> mTexture;
    plat::Point mStart;
    // Children of the batch, which keeps them alive.
    std::vector<plat::Sprite*> mSprites;
    unsigned char mSecondOpacity = 60;
};
