#pragma once

#include "platform/core/Geometry.h"
#include "platform/core/Ref.h"

#include <string>

namespace plat {

class Renderer;

// An image uploaded to the renderer. Our art is drawn at twice the density of design
// points, so by default a texture of 200 × 100 pixels is 100 × 50 points; the texture
// cache halves it for a window of one pixel per point (content scale 1).
class Texture2D : public Ref {
public:
    // Takes the backend's handle; the renderer frees it when the texture goes.
    // `owner` must outlive the texture (the harness and the desktop host empty the
    // texture cache before they drop their renderer).
    Texture2D(int pixelsWide, int pixelsHigh, void* handle, Renderer* owner, float contentScale = 2.0f);
    ~Texture2D() override;

    int getPixelsWide() const { return mPixelsWide; }
    int getPixelsHigh() const { return mPixelsHigh; }
    float getContentScale() const { return mContentScale; }
    // Size in design points.
    Size getContentSize() const { return mContentSize; }
    // An image shrunk at load time keeps the size in points of the art it was made from,
    // so layouts do not move by the half pixel an odd side rounds to.
    void setContentSize(const Size& size) { mContentSize = size; }
    void* getHandle() const { return mHandle; }
    bool hasAlpha() const { return mHasAlpha; }
    void setHasAlpha(bool alpha) { mHasAlpha = alpha; }
    // The name the texture was loaded by (the cache key), for messages and tests.
    const std::string& getKey() const { return mKey; }
    void setKey(const std::string& key) { mKey = key; }

private:
    int mPixelsWide;
    int mPixelsHigh;
    void* mHandle;
    Renderer* mOwner;
    float mContentScale;
    Size mContentSize;
    bool mHasAlpha = true;
    std::string mKey;
};

} // namespace plat
