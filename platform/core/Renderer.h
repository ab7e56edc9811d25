#pragma once

#include "platform/core/Color.h"
#include "platform/core/Geometry.h"

#include <vector>

namespace plat {

class Node;
class Texture2D;
struct DecodedImage;

// How design points map onto the window: design point p lands on window pixel
// (offset.x + p.x·scaleX, frameHeight − (offset.y + p.y·scaleY)); the window's y runs down.
struct Viewport {
    Size frameSize;
    Size designSize;
    float scaleX = 1;
    float scaleY = 1;
    Point offset; // lower-left corner of the canvas inside the window, in window pixels from the bottom left
};

enum class BlendMode { Alpha, Additive };

// Corners in design points (already through the node's world transform).
struct Quad {
    Point bottomLeft, bottomRight, topLeft, topRight;
};

// One textured rectangle. Everything a backend may want is here: the corners for a
// general quad, or the world transform and the local rectangle for a rotate-and-scale
// blit. `source` is in texture pixels, top-left origin as in the image file.
struct TexturedQuadDraw {
    const Texture2D* texture = nullptr;
    Rect source;
    Quad corners;
    AffineTransform world;
    Rect local; // the quad in the node's own space, in points
    Color4B colour; // tint with the node's opacity in `a`
    bool flipX = false;
    bool flipY = false;
    BlendMode blend = BlendMode::Alpha;
    const Node* node = nullptr; // who drew it; for tests and debugging only
};

struct Vertex {
    Point position; // design points
    Point texCoord; // texture pixels, top-left origin
    Color4B colour;
};

struct TrianglesDraw {
    const Texture2D* texture = nullptr;
    std::vector<Vertex> vertices; // three per triangle
    BlendMode blend = BlendMode::Alpha;
    const Node* node = nullptr;
};

struct FilledQuadDraw {
    Quad corners;
    Color4B colour;
    const Node* node = nullptr;
};

// The drawing service. The core walks the tree and emits these calls in draw order;
// a backend turns them into pixels. All calls come from the main thread.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Viewport& viewport) = 0;
    virtual void endFrame() = 0;

    virtual void drawTexturedQuad(const TexturedQuadDraw& draw) = 0;
    virtual void drawTriangles(const TrianglesDraw& draw) = 0;
    virtual void fillQuad(const FilledQuadDraw& draw) = 0;
    // Clip rectangles nest: each new one is cut to the one before. In design points.
    virtual void pushClip(const Rect& designRect) = 0;
    virtual void popClip() = 0;

    // Texture upload happens here, on the main thread. The handle is the backend's own;
    // nullptr means the upload failed.
    virtual void* createTexture(const DecodedImage& image) = 0;
    virtual void destroyTexture(void* handle) = 0;
};

} // namespace plat
