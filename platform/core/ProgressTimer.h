#pragma once

#include "platform/core/Node.h"
#include "platform/core/Sprite.h"

#include <vector>

namespace plat {

enum class ProgressTimerType {
    Radial, // a sweep around the centre, clockwise from twelve o'clock
    Bar, // a bar growing from `midpoint` along `barChangeRate`
};

// Shows 0 to 100 % of a sprite.
class ProgressTimer : public Node {
public:
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setType(ProgressTimerType type) { mType = type; }
    ProgressTimerType getType() const { return mType; }
    // Clamped to 0…100.
    void setPercentage(float percentage);
    float getPercentage() const { return mPercentage; }
    // Radial: anticlockwise instead of clockwise.
    void setReverseProgress(bool reverse) { mReverse = reverse; }
    bool isReverseDirection() const { return mReverse; }
    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return mSprite.get(); }
    // The centre of a radial sweep, or the start of a bar, as a fraction of the size.
    void setMidpoint(const Point& midpoint) { mMidpoint = midpoint; }
    const Point& getMidpoint() const { return mMidpoint; }
    // Bar only: (1, 0) grows horizontally, (0, 1) vertically.
    void setBarChangeRate(const Point& rate) { mBarChangeRate = rate; }
    const Point& getBarChangeRate() const { return mBarChangeRate; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    // The shown part in the timer's own space: a fan (midpoint first) for a radial
    // timer, four corners for a bar; empty at 0 %.
    std::vector<Point> visibleOutline() const;

public:
    ProgressTimer() = default;

protected:
    RefPtr<Sprite> mSprite;
    ProgressTimerType mType = ProgressTimerType::Radial;
    float mPercentage = 0;
    bool mReverse = false;
    Point mMidpoint { 0.5f, 0.5f };
    Point mBarChangeRate { 1, 1 };
};

} // namespace plat
