/*
 * Records draw calls as self-contained values and finds how far two lists agree from their first
 * call. The add methods copy each draw into a Call of the matching kind, in order, and commonStart
 * walks two lists with Call's equality until a pair differs. Order is part of the meaning, since
 * clips are pushed and popped between draws.
 */
#include "platform/backend/sdl/DrawList.h"

#include <algorithm>

namespace plat::sdl {

namespace {

bool sameQuad(const TexturedQuadDraw& a, const TexturedQuadDraw& b)
{
    const Quad& p = a.corners;
    const Quad& q = b.corners;
    // The texture pointer is left out on purpose: the caller has already matched the picture
    // numbers.
    return a.source == b.source && p.bottomLeft == q.bottomLeft && p.bottomRight == q.bottomRight
        && p.topLeft == q.topLeft && p.topRight == q.topRight && a.world == b.world && a.local == b.local
        && a.colour == b.colour && a.flipX == b.flipX && a.flipY == b.flipY && a.blend == b.blend;
}

bool sameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b)
{
    // With both ends given, lists of different length compare unequal instead of reading past the
    // shorter one.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Vertex& v, const Vertex& w) {
        return v.position == w.position && v.texCoord == w.texCoord && v.colour == w.colour;
    });
}

} // namespace

bool DrawList::Call::operator==(const Call& other) const
{
    if (kind != other.kind || picture != other.picture) {
        return false;
    }
    switch (kind) {
    case Kind::Quad:
        return sameQuad(quad, other.quad);
    case Kind::Triangles:
        return triangles.blend == other.triangles.blend && sameVertices(triangles.vertices, other.triangles.vertices);
    case Kind::Fill: {
        const Quad& p = fill.corners;
        const Quad& q = other.fill.corners;
        return fill.colour == other.fill.colour && p.bottomLeft == q.bottomLeft && p.bottomRight == q.bottomRight
            && p.topLeft == q.topLeft && p.topRight == q.topRight;
    }
    case Kind::PushClip:
        return clip == other.clip;
    case Kind::PopClip:
        return true;
    case Kind::Dropped:
        break;
    }
    // A dropped call matches nothing, so nothing after it is taken from a cache.
    return false;
}

void DrawList::addQuad(const TexturedQuadDraw& draw, unsigned long long picture)
{
    Call call;
    call.kind = Call::Kind::Quad;
    call.picture = picture;
    call.quad = draw;
    // The copy outlives the draw, so it holds on to no scene node.
    call.quad.node = nullptr;
    mCalls.push_back(std::move(call));
}

void DrawList::addTriangles(const TrianglesDraw& draw, unsigned long long picture)
{
    Call call;
    call.kind = Call::Kind::Triangles;
    call.picture = picture;
    call.triangles = draw;
    call.triangles.node = nullptr;
    mCalls.push_back(std::move(call));
}

void DrawList::addFill(const FilledQuadDraw& draw)
{
    Call call;
    call.kind = Call::Kind::Fill;
    call.fill = draw;
    call.fill.node = nullptr;
    mCalls.push_back(std::move(call));
}

void DrawList::addPushClip(const Rect& clip)
{
    Call call;
    call.kind = Call::Kind::PushClip;
    call.clip = clip;
    mCalls.push_back(std::move(call));
}

void DrawList::addPopClip()
{
    Call call;
    call.kind = Call::Kind::PopClip;
    mCalls.push_back(std::move(call));
}

void DrawList::dropPicture(unsigned long long picture)
{
    for (Call& call : mCalls) {
        // Fills and clips carry picture 0, so without this test dropping 0 would wipe them out.
        // Matching calls stay in place as Dropped, which keeps the indices of the others.
        if (picture != 0 && call.picture == picture) {
            call.kind = Call::Kind::Dropped;
            call.quad.texture = nullptr;
            call.triangles.texture = nullptr;
        }
    }
}

DrawList DrawList::first(std::size_t count) const
{
    DrawList out;
    out.mCalls.assign(mCalls.begin(), mCalls.begin() + static_cast<std::ptrdiff_t>(std::min(count, mCalls.size())));
    return out;
}

std::size_t DrawList::commonStart(const DrawList& a, const DrawList& b)
{
    std::size_t n = std::min(a.size(), b.size());
    std::size_t i = 0;
    // If calls 0 and 1 match and call 2 differs, the result is 2. The shared run may end between a
    // push and its pop, leaving a clip open.
    while (i < n && a.mCalls[i] == b.mCalls[i]) {
        ++i;
    }
    return i;
}

} // namespace plat::sdl
