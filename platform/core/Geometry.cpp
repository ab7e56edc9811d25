/*
 * Works out the vector, rectangle and affine transform math whose simpler parts are inline in the
 * header. Rectangles are handled through their min and max edges, and transforms follow the
 * header's x' and y' formulas, so apply, concat and invert must all keep to the same layout of a,
 * b, c and d.
 */
#include "platform/core/Geometry.h"

#include <algorithm>
#include <cmath>

namespace plat {

// hypot keeps huge vectors finite where x² + y² would overflow.
float Point::length() const
{
    return std::hypot(x, y);
}

Point Point::normalize() const
{
    float len = length();
    // An infinite or NaN length also gives the zero vector, since dividing by it would yield zeros
    // or NaN.
    if (len == 0 || !std::isfinite(len)) {
        return { 0, 0 };
    }
    return { x / len, y / len };
}

float Point::angle() const
{
    return std::atan2(y, x);
}

// The tolerance holds for each axis apart, not for the distance: with tolerance 1, (0, 0) and (1,
// 1) are equal.
bool Point::fuzzyEquals(const Point& o, float tolerance) const
{
    return std::fabs(x - o.x) <= tolerance && std::fabs(y - o.y) <= tolerance;
}

bool Rect::containsPoint(const Point& p) const
{
    return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
}

bool Rect::intersects(const Rect& o) const
{
    // Rectangles that only share an edge intersect, in line with containsPoint.
    return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY()
        || o.getMaxY() < getMinY());
}

// An empty rectangle still counts as a point: RectZero joined with { 10, 10, 5, 5 } gives { 0, 0,
// 15, 15 }.
Rect Rect::unionWith(const Rect& o) const
{
    float minX = std::min(getMinX(), o.getMinX());
    float minY = std::min(getMinY(), o.getMinY());
    float maxX = std::max(getMaxX(), o.getMaxX());
    float maxY = std::max(getMaxY(), o.getMaxY());
    return { minX, minY, maxX - minX, maxY - minY };
}

AffineTransform AffineTransform::translation(float x, float y)
{
    return { 1, 0, 0, 1, x, y };
}

AffineTransform AffineTransform::scaling(float sx, float sy)
{
    return { sx, 0, 0, sy, 0, 0 };
}

AffineTransform AffineTransform::rotation(float radians)
{
    float s = std::sin(radians);
    float co = std::cos(radians);
    return { co, s, -s, co, 0, 0 };
}

Point AffineTransform::apply(const Point& p) const
{
    return { a * p.x + c * p.y + tx, b * p.x + d * p.y + ty };
}

Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed because a rotation can make any of them the extreme one. A
    // quarter turn takes { 0, 0, 2, 1 } to about { -1, 0, 1, 2 }.
    Point corners[4] = { apply(Point(r.getMinX(), r.getMinY())), apply(Point(r.getMaxX(), r.getMinY())),
        apply(Point(r.getMinX(), r.getMaxY())), apply(Point(r.getMaxX(), r.getMaxY())) };
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return { minX, minY, maxX - minX, maxY - minY };
}

AffineTransform AffineTransform::concat(const AffineTransform& t) const
{
    // Order matters: scaling by 2 and then moving by 3 takes x = 1 to 5, while moving first takes
    // it to 8.
    return { a * t.a + b * t.c, a * t.b + b * t.d, c * t.a + d * t.c, c * t.b + d * t.d,
        tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty };
}

AffineTransform AffineTransform::invert() const
{
    float det = a * d - b * c;
    if (det == 0) {
        // A node scaled to nothing has no inverse; map everything to its origin
        // rather than spreading infinities through hit tests.
        return { 0, 0, 0, 0, 0, 0 };
    }
    float inv = 1.0f / det;
    // For scale 2 and tx 6, det is 4 and the inverse has scale 0.5 and tx -3, so 8 goes back to 1.
    return { inv * d, -inv * b, -inv * c, inv * a, inv * (c * ty - d * tx), inv * (b * tx - a * ty) };
}

} // namespace plat
