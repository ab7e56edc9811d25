/*
 * Turns sampled paths into stamp centres and draws a textured square on each, in two passes over
 * the same list. showPaths replaces the stamps of any earlier call, and draw only reads them. The
 * textures are loaded once in init; a pass whose texture is missing draws nothing.
 */
#include "playfield/TrackGroove.h"

#include "common/NodeCreation.h"

#include "platform/core/Renderer.h"
#include "platform/core/TextureCache.h"

TrackGroove* TrackGroove::create()
{
    return initAndAutorelease(new TrackGroove(), &TrackGroove::init);
}

bool TrackGroove::init()
{
    if (!Node::init()) {
        return false;
    }
    plat::TextureCache* cache = plat::TextureCache::getInstance();
    mRim = cache->addImage(kRimImage);
    mHollow = cache->addImage(kHollowImage);
    return true;
}

void TrackGroove::showPaths(const std::vector<levels::SampledPath>& paths)
{
    mStamps.clear();
    for (const levels::SampledPath& path : paths) {
        const auto count = static_cast<int>(path.points.size());
        for (int i = 0; i < count; i += kStampStep) {
            mStamps.emplace_back(path.points[static_cast<std::size_t>(i)].mX, path.points[static_cast<std::size_t>(i)].mY);
        }
        // The last point gets a stamp even when the step misses it. Eight points give stamps at 0,
        // 3 and 6, and 7 is added here; seven points end on 6 already, so nothing is doubled.
        if (count > 0 && (count - 1) % kStampStep != 0) {
            mStamps.emplace_back(path.points.back().mX, path.points.back().mY);
        }
    }
}

void TrackGroove::drawStamps(
    plat::Renderer& renderer, const plat::AffineTransform& world, const plat::Texture2D* texture) const
{
    if (!texture || mStamps.empty()) {
        return;
    }
    // The square's size comes from the content size, the texture coordinates from the pixel size,
    // so the two may differ. Texture rows count downwards, hence h at the bottom corners and 0 at
    // the top.
    const plat::Size size = texture->getContentSize();
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    const plat::Color4B colour = displayColour();
    plat::TrianglesDraw draw;
    draw.texture = texture;
    draw.node = this;
    draw.vertices.reserve(mStamps.size() * 6);
    for (const plat::Point& at : mStamps) {
        const float x0 = at.x - size.width / 2;
        const float y0 = at.y - size.height / 2;
        const plat::Vertex bl { world.apply({ x0, y0 }), { 0, h }, colour };
        const plat::Vertex br { world.apply({ x0 + size.width, y0 }), { w, h }, colour };
        const plat::Vertex tl { world.apply({ x0, y0 + size.height }), { 0, 0 }, colour };
        const plat::Vertex tr { world.apply({ x0 + size.width, y0 + size.height }), { w, 0 }, colour };
        draw.vertices.insert(draw.vertices.end(), { bl, br, tl, tl, br, tr });
    }
    renderer.drawTriangles(draw);
}

void TrackGroove::draw(plat::Renderer& renderer, const plat::AffineTransform& world)
{
    // All rims go first. Drawn stamp by stamp, each new rim would cover part of the hollow before
    // it and break the groove into separate discs.
    drawStamps(renderer, world, mRim.get());
    drawStamps(renderer, world, mHollow.get());
}
