#pragma once

namespace plat {

// A point or vector in design points: origin bottom left, y up.
struct Point {
    float x = 0;
    float y = 0;

    constexpr Point() = default;
    constexpr Point(float px, float py)
        : x(px)
        , y(py)
    {
    }

    Point operator+(const Point& o) const { return { x + o.x, y + o.y }; }
    Point operator-(const Point& o) const { return { x - o.x, y - o.y }; }
    Point operator-() const { return { -x, -y }; }
    Point operator*(float s) const { return { x * s, y * s }; }
    Point operator/(float s) const { return { x / s, y / s }; }
    Point& operator+=(const Point& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    Point& operator-=(const Point& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Point& operator*=(float s)
    {
        x *= s;
        y *= s;
        return *this;
    }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
    bool operator!=(const Point& o) const { return !(*this == o); }

    float length() const;
    float lengthSquared() const { return x * x + y * y; }
    float dot(const Point& o) const { return x * o.x + y * o.y; }
    float cross(const Point& o) const { return x * o.y - y * o.x; }
    // A unit vector in the same direction; the zero vector stays zero (no NaN).
    Point normalize() const;
    float distance(const Point& o) const { return (*this - o).length(); }
    // Angle of the vector in radians, counter-clockwise from +x.
    float angle() const;
    bool fuzzyEquals(const Point& o, float tolerance) const;
};

inline Point operator*(float s, const Point& p)
{
    return p * s;
}

constexpr Point PointZero { 0, 0 };

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h)
        : width(w)
        , height(h)
    {
    }
    Size operator*(float s) const { return { width * s, height * s }; }
    bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    bool operator!=(const Size& o) const { return !(*this == o); }
};

constexpr Size SizeZero { 0, 0 };

struct Rect {
    Point origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h)
        : origin(x, y)
        , size(w, h)
    {
    }
    constexpr Rect(const Point& o, const Size& s)
        : origin(o)
        , size(s)
    {
    }

    float getMinX() const { return origin.x; }
    float getMidX() const { return origin.x + size.width / 2; }
    float getMaxX() const { return origin.x + size.width; }
    float getMinY() const { return origin.y; }
    float getMidY() const { return origin.y + size.height / 2; }
    float getMaxY() const { return origin.y + size.height; }
    // Edges count as inside, so a touch on a button's border still hits it.
    bool containsPoint(const Point& p) const;
    bool intersects(const Rect& o) const;
    Rect unionWith(const Rect& o) const;
    bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    bool operator!=(const Rect& o) const { return !(*this == o); }
};

constexpr Rect RectZero { 0, 0, 0, 0 };

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static AffineTransform identity() { return {}; }
    static AffineTransform translation(float x, float y);
    static AffineTransform scaling(float sx, float sy);
    // Counter-clockwise by `radians` (the usual mathematical sense).
    static AffineTransform rotation(float radians);

    Point apply(const Point& p) const;
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    // this first, then `then`.
    AffineTransform concat(const AffineTransform& then) const;
    AffineTransform invert() const;
    bool operator==(const AffineTransform& o) const = default;
};

constexpr float kPi = 3.14159265358979323846f;

constexpr float degreesToRadians(float degrees)
{
    return degrees * kPi / 180.0f;
}
constexpr float radiansToDegrees(float radians)
{
    return radians * 180.0f / kPi;
}

} // namespace plat
