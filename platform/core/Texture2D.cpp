/*
 * Records an uploaded image's size in pixels and points, and hands its handle back to the renderer
 * on destruction.
 */
#include "platform/core/Texture2D.h"

#include "platform/core/Renderer.h"

namespace plat {

// mContentScale must stay declared before mContentSize, which divides by it.
Texture2D::Texture2D(int pixelsWide, int pixelsHigh, void* handle, Renderer* owner, float contentScale)
    : mPixelsWide(pixelsWide)
    , mPixelsHigh(pixelsHigh)
    , mHandle(handle)
    , mOwner(owner)
    , mContentScale(contentScale > 0 ? contentScale : 1.0f)
    , mContentSize(pixelsWide / mContentScale, pixelsHigh / mContentScale)
{
}

Texture2D::~Texture2D()
{
    if (mOwner && mHandle) {
        mOwner->destroyTexture(mHandle);
    }
}

} // namespace plat
