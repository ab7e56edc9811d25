#pragma once

#include "platform/core/Renderer.h"

#include <string>
#include <vector>

namespace plat {

// Draws nothing and writes down every call, so tests can check what would be on
// screen: order, positions, colours.
class NullRenderer : public Renderer {
public:
    enum class Kind { TexturedQuad, Triangles, FilledQuad, PushClip, PopClip };
    struct Record {
        Kind kind = Kind::TexturedQuad;
        const Node* node = nullptr;
        std::string textureKey;
        Rect source;
        Quad corners;
        Color4B colour;
        Rect clip;
        std::size_t vertexCount = 0;
        bool flipX = false;
        bool flipY = false;
        BlendMode blend = BlendMode::Alpha;
    };

    void beginFrame(const Viewport& viewport) override;
    void endFrame() override;
    void drawTexturedQuad(const TexturedQuadDraw& draw) override;
    void drawTriangles(const TrianglesDraw& draw) override;
    void fillQuad(const FilledQuadDraw& draw) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void* createTexture(const DecodedImage& image) override;
    void destroyTexture(void* handle) override;

    // Calls of the last frame drawn.
    const std::vector<Record>& records() const { return mRecords; }
    // The nodes that drew in the last frame, in draw order.
    std::vector<const Node*> drawnNodes() const;
    const Viewport& lastViewport() const { return mViewport; }
    unsigned framesDrawn() const { return mFrames; }
    unsigned liveTextures() const { return mLiveTextures; }
    // Hands out failures for the next uploads (a full video memory, say).
    void failUploads(bool fail) { mFailUploads = fail; }

private:
    std::vector<Record> mRecords;
    Viewport mViewport;
    unsigned mFrames = 0;
    unsigned mLiveTextures = 0;
    unsigned long mNextHandle = 1;
    bool mFailUploads = false;
};

} // namespace plat
