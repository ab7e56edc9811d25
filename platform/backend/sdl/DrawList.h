#pragma once

#include "platform/core/Renderer.h"

#include <cstddef>
#include <vector>

namespace plat::sdl {

// One frame's draw calls as the tree gave them, kept for the next frame: the calls from
// the start of a frame that are the same as before (the same picture at the same place,
// with the same tint and blend) draw the same pixels, so a software renderer keeps them
// drawn once in a cached layer. A picture is told by its upload number, never by its
// address, which a new picture may take over.
class DrawList {
public:
    struct Call {
        enum class Kind { Quad, Triangles, Fill, PushClip, PopClip, Dropped };
        Kind kind = Kind::Dropped;
        unsigned long long picture = 0; // upload number of the texture; 0 for none
        TexturedQuadDraw quad;
        TrianglesDraw triangles;
        FilledQuadDraw fill;
        Rect clip;

        bool operator==(const Call& other) const;
    };

    void clear() { mCalls.clear(); }
    void addQuad(const TexturedQuadDraw& draw, unsigned long long picture);
    void addTriangles(const TrianglesDraw& draw, unsigned long long picture);
    void addFill(const FilledQuadDraw& draw);
    void addPushClip(const Rect& clip);
    void addPopClip();
    // A picture that goes in the middle of a frame is not drawn from this list.
    void dropPicture(unsigned long long picture);

    std::size_t size() const { return mCalls.size(); }
    bool empty() const { return mCalls.empty(); }
    const Call& operator[](std::size_t i) const { return mCalls[i]; }
    // This list cut to its first `count` calls.
    DrawList first(std::size_t count) const;

    // How many calls from the start the two lists share.
    static std::size_t commonStart(const DrawList& a, const DrawList& b);

private:
    std::vector<Call> mCalls;
};

} // namespace plat::sdl
