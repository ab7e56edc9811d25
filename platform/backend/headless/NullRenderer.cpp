/*
 * Turns each draw and clip call into a Record appended to mRecords, the list that records() and
 * drawnNodes() read back. beginFrame() empties the list, so what it holds stays readable after
 * endFrame() until the next frame begins. Textures are only counted, and their handles are plain
 * numbers that must not be dereferenced.
 */
#include "platform/backend/headless/NullRenderer.h"

#include "platform/core/ImageDecoder.h"
#include "platform/core/Texture2D.h"

namespace plat {

void NullRenderer::beginFrame(const Viewport& viewport)
{
    mViewport = viewport;
    mRecords.clear();
}

void NullRenderer::endFrame()
{
    ++mFrames;
}

void NullRenderer::drawTexturedQuad(const TexturedQuadDraw& draw)
{
    Record r;
    r.kind = Kind::TexturedQuad;
    r.node = draw.node;
    // A draw without a texture is still recorded, with an empty key.
    r.textureKey = draw.texture ? draw.texture->getKey() : std::string();
    r.source = draw.source;
    r.corners = draw.corners;
    r.colour = draw.colour;
    r.flipX = draw.flipX;
    r.flipY = draw.flipY;
    r.blend = draw.blend;
    mRecords.push_back(r);
}

void NullRenderer::drawTriangles(const TrianglesDraw& draw)
{
    Record r;
    r.kind = Kind::Triangles;
    r.node = draw.node;
    r.textureKey = draw.texture ? draw.texture->getKey() : std::string();
    r.vertexCount = draw.vertices.size();
    r.blend = draw.blend;
    // Only the first vertex gives its colour to the record; an empty list leaves the default
    // colour and a vertexCount of 0.
    if (!draw.vertices.empty()) {
        r.colour = draw.vertices.front().colour;
    }
    mRecords.push_back(r);
}

void NullRenderer::fillQuad(const FilledQuadDraw& draw)
{
    Record r;
    r.kind = Kind::FilledQuad;
    r.node = draw.node;
    r.corners = draw.corners;
    r.colour = draw.colour;
    mRecords.push_back(r);
}

void NullRenderer::pushClip(const Rect& designRect)
{
    Record r;
    r.kind = Kind::PushClip;
    r.clip = designRect;
    mRecords.push_back(r);
}

void NullRenderer::popClip()
{
    Record r;
    r.kind = Kind::PopClip;
    mRecords.push_back(r);
}

void* NullRenderer::createTexture(const DecodedImage&)
{
    if (mFailUploads) {
        return nullptr;
    }
    ++mLiveTextures;
    // Any distinct non-null value serves as a handle; nothing is behind it.
    return reinterpret_cast<void*>(mNextHandle++);
}

void NullRenderer::destroyTexture(void* handle)
{
    // Null is ignored, and the count stops at 0 rather than wrapping round.
    if (handle && mLiveTextures > 0) {
        --mLiveTextures;
    }
}

// A node that drew twice is listed twice. Clip records carry no node and are skipped.
std::vector<const Node*> NullRenderer::drawnNodes() const
{
    std::vector<const Node*> nodes;
    for (const Record& r : mRecords) {
        if (r.node) {
            nodes.push_back(r.node);
        }
    }
    return nodes;
}

} // namespace plat
