/*
 * Draws part of a sprite, in proportion to a percentage, as triangles. The sprite is only a
 * source: draw() reads its texture, rectangle, flips, tint and blend each time, while its size is
 * copied when it is set. visibleOutline() turns percentage, type and midpoint into a polygon in
 * the timer's own space, and draw() gives each point a world and a texture position. Both must
 * agree on point order, since draw() picks bar corners by index and takes point 0 as the centre of
 * a radial fan.
 */
#include "platform/core/ProgressTimer.h"

#include "platform/core/Renderer.h"

#include <algorithm>
#include <cmath>

namespace plat {

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    auto* timer = new ProgressTimer;
    if (timer->initWithSprite(sprite)) {
        timer->autorelease();
        return timer;
    }
    delete timer;
    return nullptr;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint({ 0.5f, 0.5f });
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage)
{
    mPercentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    // The handle takes its reference to the new sprite before dropping the old one, so setting the
    // same sprite again does not free it. A null sprite gives a zero size, which leaves
    // visibleOutline() empty.
    mSprite = sprite;
    setContentSize(sprite ? sprite->getContentSize() : SizeZero);
}

namespace {

// Angle of `d` measured clockwise from twelve o'clock, in [0, 2π).
float clockwiseFromUp(const Point& d)
{
    // Passing x first puts zero at up and makes angles grow to the right: (1, 0) gives π/2, while
    // (-1, 0) gives -π/2 and is returned as 3π/2.
    float angle = std::atan2(d.x, d.y);
    return angle < 0 ? angle + 2 * kPi : angle;
}

// Where the ray from `centre` at clockwise angle `angle` leaves the box [0, size].
Point edgeAlong(const Point& centre, float angle, const Size& size)
{
    Point dir { std::sin(angle), std::cos(angle) };
    // Shrinks to the distance of the nearest wall ahead; an axis the ray barely moves along is
    // skipped, to avoid dividing by almost zero. From (50, 50) in a 100 by 100 box at angle π/2,
    // only the right wall counts and t becomes 50.
    float t = 1e30f;
    if (dir.x > 1e-6f) {
        t = std::min(t, (size.width - centre.x) / dir.x);
    } else if (dir.x < -1e-6f) {
        t = std::min(t, -centre.x / dir.x);
    }
    if (dir.y > 1e-6f) {
        t = std::min(t, (size.height - centre.y) / dir.y);
    } else if (dir.y < -1e-6f) {
        t = std::min(t, -centre.y / dir.y);
    }
    return centre + dir * std::max(t, 0.0f);
}

} // namespace

std::vector<Point> ProgressTimer::visibleOutline() const
{
    // The shown part as a fan around the midpoint: the start on the edge straight
    // above, the box corners the sweep has passed, and the end on the edge.
    std::vector<Point> outline;
    const Size& size = getContentSize();
    if (mPercentage <= 0 || size.width <= 0 || size.height <= 0) {
        return outline;
    }
    Point centre { mMidpoint.x * size.width, mMidpoint.y * size.height };
    if (mType == ProgressTimerType::Bar) {
        // Each axis that changes shows `alpha` of its length around the midpoint,
        // pushed back inside the box where it would stick out.
        float alpha = mPercentage / 100.0f;
        auto extent = [&](float rate, float mid, float& lo, float& hi) {
            // With rate 1, midpoint 0 and 25 %, the span -0.125 to 0.125 is pushed to 0 to 0.25.
            // Rate 0 keeps the axis at full length.
            float shown = (1 - rate) + alpha * rate;
            lo = mid - shown / 2;
            hi = mid + shown / 2;
            if (lo < 0) {
                hi -= lo;
                lo = 0;
            }
            if (hi > 1) {
                lo -= hi - 1;
                hi = 1;
            }
            lo = std::max(lo, 0.0f);
        };
        float x0, x1, y0, y1;
        extent(std::clamp(mBarChangeRate.x, 0.0f, 1.0f), mMidpoint.x, x0, x1);
        extent(std::clamp(mBarChangeRate.y, 0.0f, 1.0f), mMidpoint.y, y0, y1);
        outline = { { x0 * size.width, y0 * size.height }, { x1 * size.width, y0 * size.height },
            { x1 * size.width, y1 * size.height }, { x0 * size.width, y1 * size.height } };
        return outline;
    }
    float sweep = 2 * kPi * mPercentage / 100.0f;
    // Walking the corners clockwise, or anticlockwise when reversed, mirrors the angle.
    auto angleOf = [&](const Point& p) {
        Point d = p - centre;
        return clockwiseFromUp(mReverse ? Point(-d.x, d.y) : d);
    };
    auto pointAt = [&](float angle) { return edgeAlong(centre, mReverse ? 2 * kPi - angle : angle, size); };
    // In the order a clockwise sweep meets them; the swaps below give the anticlockwise order. The
    // fan needs its points in rising angle.
    Point corners[4] = { { size.width, size.height }, { size.width, 0 }, { 0, 0 }, { 0, size.height } };
    if (mReverse) {
        std::swap(corners[0], corners[3]);
        std::swap(corners[1], corners[2]);
    }
    outline.push_back(centre);
    outline.push_back(pointAt(0));
    for (const Point& corner : corners) {
        float angle = angleOf(corner);
        // In a square with a centred midpoint, 25 % sweeps π/2 and passes only the top right
        // corner at π/4, giving centre, top middle, that corner and right middle.
        if (angle > 0 && angle < sweep) {
            outline.push_back(corner);
        }
    }
    // A full turn reuses the start point, so rounding in the sweep cannot leave a gap.
    outline.push_back(mPercentage >= 100 ? pointAt(0) : pointAt(sweep));
    return outline;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& world)
{
    Texture2D* texture = mSprite ? mSprite->getTexture() : nullptr;
    std::vector<Point> outline = visibleOutline();
    if (!texture || outline.size() < 3) {
        return;
    }
    // An outline that got this far means both sides are above zero, so vertexAt() can divide by
    // them.
    const Size& size = getContentSize();
    // The sprite's own tint and opacity, times the timer's.
    Color4B own = displayColour();
    Color4B art = mSprite->displayColour();
    Color4B colour { static_cast<uint8_t>(own.r * art.r / 255), static_cast<uint8_t>(own.g * art.g / 255),
        static_cast<uint8_t>(own.b * art.b / 255), static_cast<uint8_t>(own.a * art.a / 255) };
    float scale = texture->getContentScale();
    Rect source = mSprite->getTextureRect();
    auto vertexAt = [&](const Point& p) {
        float fx = p.x / size.width;
        float fy = p.y / size.height;
        // Flips change only where the texture is read; the shape on screen keeps growing the same
        // way.
        if (mSprite->isFlipX()) {
            fx = 1 - fx;
        }
        if (mSprite->isFlipY()) {
            fy = 1 - fy;
        }
        Point tex { (source.origin.x + fx * source.size.width) * scale,
            (source.origin.y + (1 - fy) * source.size.height) * scale };
        return Vertex { world.apply(p), tex, colour };
    };
    TrianglesDraw triangles;
    triangles.texture = texture;
    triangles.node = this;
    triangles.blend = mSprite->isBlendAdditive() ? BlendMode::Additive : BlendMode::Alpha;
    if (mType == ProgressTimerType::Bar) {
        // Two triangles sharing the diagonal from bottom right (1) to top left (3).
        for (int i : { 0, 1, 3, 3, 1, 2 }) {
            triangles.vertices.push_back(vertexAt(outline[static_cast<std::size_t>(i)]));
        }
    } else {
        for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
            triangles.vertices.push_back(vertexAt(outline[0]));
            triangles.vertices.push_back(vertexAt(outline[i]));
            triangles.vertices.push_back(vertexAt(outline[i + 1]));
        }
    }
    renderer.drawTriangles(triangles);
}

} // namespace plat
