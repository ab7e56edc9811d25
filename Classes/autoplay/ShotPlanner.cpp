#include "autoplay/ShotPlanner.h"

#include "common/BallKind.h"
#include "common/Util.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29578f;
// A fired ball touches a chain ball within a ball's width.
constexpr float kTouchRadius = kBallSpacing;
constexpr float kCanvasWidth = 480;
constexpr float kCanvasHeight = 854;
constexpr float kBallSize = kBallSpacing;
// Where a finger may aim without landing on the HUD's buttons.
constexpr float kSafeLeft = 3;
constexpr float kSafeRight = 477;
constexpr float kSafeBottom = 76;
constexpr float kSafeTop = 770;
// Nor on the battery's own swap button.
constexpr float kClearOfBattery = 70;
// Values of what a shot leaves behind, in balls removed.
constexpr float kRemovalBase = 2.0f;
constexpr float kComboBall = 1.6f;
constexpr float kCombo = 3.0f;
constexpr float kJewelWanted = 2.5f;
constexpr float kWasted = -1.5f;
constexpr float kPair = 1.2f;
constexpr float kIntoSpace = -0.8f;
// A combo laid out for a later ball, where jewels are wanted.
constexpr float kComboLaidOut = 0.8f;
// Shots that lose the level: taking the last ball with a goal still open, pushing the
// front ball this near its hole.
constexpr float kClearingLoses = -100;
constexpr float kPushedIntoHole = -60;
constexpr int kLastPush = 12;
// With no more balls to come and this few left, the field can be cleared.
constexpr int kFinishingBalls = 8;

float length(const plat::Point& p)
{
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// True once no part of the ball is on the canvas: with a half size of 18, x = 498 is off and x =
// 497 is not.
bool whollyOff(const plat::Point& p)
{
    const float h = kBallSize / 2;
    return p.x - h >= kCanvasWidth || p.x + h <= 0 || p.y - h >= kCanvasHeight || p.y + h <= 0;
}

} // namespace

ShotPlanner::ShotPlanner(
    const std::vector<ChainForecast>& chains, const BotSkill& skill, const Context& context, int delayFrames)
    : mChains(chains)
    , mSkill(skill)
    , mContext(context)
    , mDelay(delayFrames)
{
}

// The rotation in degrees that points the barrel at `touch`, the inverse of barrelDirection(). A
// touch straight along +y gives 180, one along +x gives 90 + 180 = 270, one along -x gives 90. A
// touch on the pivot has no direction and gives 180.
float ShotPlanner::rotationTowards(const plat::Point& pivot, const plat::Point& touch)
{
    const plat::Point offset = touch - pivot;
    if (offset.lengthSquared() <= 0) {
        return 180;
    }
    const plat::Point d = offset.normalize();
    // Rounding can carry the dot product just past 1, where acos has no value.
    const float cosine = std::clamp(d.dot(plat::Point(0, 1)), -1.0f, 1.0f);
    const float a = std::acos(cosine) * kRadiansToDegrees;
    return d.x > 0 ? a + 180 : 180 - a;
}

plat::Point ShotPlanner::barrelDirection(float rotation)
{
    const float theta = rotation * kDegreesToRadians;
    return plat::Point(-std::sin(theta), -std::cos(theta));
}

// 0 for a chain with 900 or more path points left, rising to 1 at the end; 450 points give 0.5. An
// empty chain is no danger however short its path is.
float ShotPlanner::urgency(int chain) const
{
    const ChainForecast& forecast = mChains[static_cast<std::size_t>(chain)];
    if (forecast.ballCount() == 0) {
        return 0;
    }
    return std::clamp(1.0f - static_cast<float>(forecast.headroom()) / 900.0f, 0.0f, 1.0f);
}

// Moves the shot one frame at a time from the muzzle and tests it against the chains as they will
// stand in that same frame. The result is the first touch, or a hit without a chain when the ball
// leaves the canvas or the steps run out. It knows nothing of colours; weigh() judges those.
ShotPlanner::Hit ShotPlanner::fly(const plat::Point& pivot, float barrel, float rotation) const
{
    const plat::Point direction = barrelDirection(rotation);
    const plat::Point velocity = direction * kShotSpeed;
    plat::Point at = pivot + direction * barrel;
    Hit hit;
    for (int step = 1; step < 200; ++step) {
        at = at + velocity * kFrame;
        // The shot leaves after mDelay frames, so its first step is compared with the forecast one
        // frame later.
        const int frame = mDelay + step;
        for (std::size_t c = 0; c < mChains.size(); ++c) {
            const ChainForecast& chain = mChains[c];
            for (int b = 0; b < chain.ballCount(); ++b) {
                const ChainForecast::Place& place = chain.at(b, frame);
                if (!place.hittable) {
                    continue;
                }
                const float dx = place.at.x - at.x;
                const float dy = place.at.y - at.y;
                // The two box tests throw out far balls before the squares are needed.
                if (std::fabs(dx) > kTouchRadius || std::fabs(dy) > kTouchRadius
                    || dx * dx + dy * dy > kTouchRadius * kTouchRadius) {
                    // Tracks how closely the shot passes the balls it misses, from centre to
                    // centre; intoSpace() prefers wide passes.
                    if (std::fabs(dx) < 120 && std::fabs(dy) < 120) {
                        hit.clearance = std::min(hit.clearance, std::sqrt(dx * dx + dy * dy));
                    }
                    continue;
                }
                hit.chain = static_cast<int>(c);
                hit.ball = b;
                hit.frame = frame;
                hit.at = at;
                const plat::Point path = chain.directionAt(place.index);
                // If the struck ball's centre lies ahead of the shot along the direction of
                // travel, the shot came from behind and goes in on the tail side. An exact side-on
                // touch counts as tail side too.
                hit.tailSide = path.dot(place.at - at) >= 0.0f;
                return hit;
            }
        }
        if (whollyOff(at)) {
            hit.frame = frame;
            return hit;
        }
    }
    return hit;
}

float ShotPlanner::weigh(const Hit& hit, int colour, int kind, int next) const
{
    const ChainForecast& chain = mChains[static_cast<std::size_t>(hit.chain)];
    const ChainModel model = chain.modelAt(hit.frame);
    const float danger = urgency(hit.chain);
    const int end = chain.endPoint();
    auto nearEnd = [&](int index) { return std::clamp(1.0f - static_cast<float>(end - index) / 900.0f, 0.0f, 1.0f); };
    auto countHittable = [&](auto test) {
        int n = 0;
        for (const ChainForecast& each : mChains) {
            for (int b = 0; b < each.ballCount(); ++b) {
                const ChainForecast::Place& place = each.at(b, hit.frame);
                if (place.hittable && test(each, b, place)) {
                    ++n;
                }
            }
        }
        return n;
    };

    // Taking the last ball ends the level: a win when only the clock is left to meet,
    // a loss while jewels or points are still wanted.
    auto clearsTooSoon = [&](int taken) { return mContext.clearingLoses && taken > 0 && mContext.ballsLeft - taken <= 0; };
    if (kind == kMagicBall) {
        // Every ball of the touched colour goes, and the gaps left behind close into
        // combos wherever their edges match.
        const int target = model.slots()[static_cast<std::size_t>(hit.ball)].colour;
        const int n = countHittable(
            [&](const ChainForecast& each, int b, const ChainForecast::Place&) { return each.slot(b).colour == target; });
        float value = kRemovalBase + static_cast<float>(n) * (1 + danger);
        int taken = n + 1;
        for (const ChainForecast& each : mChains) {
            const ChainModel::Outcome o = each.modelAt(hit.frame).removeColour(target);
            value += kComboBall * static_cast<float>(o.comboBalls) + kCombo * static_cast<float>(o.combos);
            taken += o.comboBalls + o.fires * static_cast<int>(mContext.meteors);
            for (int c : o.comboColours) {
                value += kJewelWanted * mContext.jewelWant[c];
            }
        }
        return clearsTooSoon(taken) ? kClearingLoses : value;
    }
    if (kind == kBoomBall) {
        const float r2 = mContext.boomRadius * mContext.boomRadius;
        const plat::Point centre = chain.at(hit.ball, hit.frame).at;
        const int n = countHittable([&](const ChainForecast&, int, const ChainForecast::Place& place) {
            const plat::Point d = place.at - centre;
            return d.x * d.x + d.y * d.y <= r2;
        });
        return clearsTooSoon(n + 1) ? kClearingLoses : kRemovalBase + static_cast<float>(n) * (1 + danger);
    }
    if (kind == kColorfulBall) {
        // It takes the runs on both of its sides, whatever their colours.
        const auto& slots = model.slots();
        const int at = hit.tailSide ? hit.ball - 1 : hit.ball;
        int n = 1;
        for (int side = 0; side < 2; ++side) {
            int i = side == 0 ? at : at + 1;
            if (i < 0 || i >= static_cast<int>(slots.size())) {
                continue;
            }
            const int c = slots[static_cast<std::size_t>(i)].colour;
            const int step = side == 0 ? -1 : 1;
            int j = i;
            while (j >= 0 && j < static_cast<int>(slots.size()) && slots[static_cast<std::size_t>(j)].colour == c) {
                ++n;
                j += step;
            }
        }
        return clearsTooSoon(n) ? kClearingLoses : kRemovalBase + static_cast<float>(n) * (1 + danger);
    }

    ChainModel after;
    const ChainModel::Outcome outcome = kind == kArrowBall
        ? model.removeOne(hit.ball)
        : model.insert(hit.ball, hit.tailSide, colour, mSkill.seesCombos, &after);
    // What this shot sets up for the next ball.
    // What this shot adds to what the next ball could do in this chain anyway: a ball
    // thrown on the tail is not worth the run the next ball finds elsewhere.
    float setUp = 0;
    if (mSkill.plansNext && kind == kNormalBall && next >= 0) {
        const auto key = std::make_tuple(hit.chain, hit.frame, next);
        auto already = mFollowUps.find(key);
        if (already == mFollowUps.end()) {
            already = mFollowUps.emplace(key, followUp(model, next)).first;
        }
        setUp = 0.9f * (followUp(after, next) - already->second);
    }
    if (mSkill.plansNext && kind == kNormalBall && wantsJewels()) {
        // Where a goal asks for jewels the shot is also worth the combos it lays out for
        // later balls of any colour: a run standing between two balls of one colour.
        setUp += kComboLaidOut * std::max(0.0f, combosLaidOut(after) - combosLaidOut(model));
    }
    const int taken
        = outcome.removed + outcome.comboBalls + outcome.fires * static_cast<int>(mContext.meteors);
    if (clearsTooSoon(taken - (kind == kArrowBall ? 0 : 1))) {
        return kClearingLoses;
    }
    float value = 0;
    float jewels = 0;
    for (int c : outcome.comboColours) {
        jewels += kJewelWanted * mContext.jewelWant[c];
    }
    value += jewels;
    value += kComboBall * static_cast<float>(outcome.comboBalls) + kCombo * static_cast<float>(outcome.combos);
    // Points: 10, 20, 30 … along a run, a bonus for every removing shot in a row and
    // for every combo; worth a ball for every 20 while a score goal is open.
    auto runPoints = [](int n) { return 5.0f * static_cast<float>(n * (n + 1)); };
    float points = 0;
    if (outcome.removed > 0) {
        points += runPoints(outcome.removed) + 10.0f * static_cast<float>(mContext.streak + 1);
    }
    for (int c = 1; c <= outcome.combos; ++c) {
        points += 30.0f * static_cast<float>(c) + 20;
    }
    points += runPoints(3) * static_cast<float>(outcome.combos);
    value += points / 20.0f * (0.3f + mContext.scoreWanted);
    // The field is nearly clear: every ball left has to go, the lone ones by two shots.
    const bool finishing = mContext.ballsToCome == 0 && mContext.ballsLeft <= kFinishingBalls;
    if (outcome.removed > 0) {
        value += kRemovalBase + static_cast<float>(outcome.removed);
        value *= 1 + 2 * nearEnd(outcome.frontRemoved);
        // Balls of a colour a goal wants as jewels are worth more in a combo later,
        // unless the chain is close to its end.
        if (mContext.jewelWant[colour] >= 3 && danger < 0.6f) {
            value -= 1.2f * static_cast<float>(outcome.removed);
        }
        return value + setUp;
    }
    value += setUp;
    if (outcome.combos > 0) {
        value *= 1 + 2 * nearEnd(outcome.frontRemoved);
    }
    // A ball that stays lengthens the chain, pushes the balls ahead of it and breaks the
    // run of removing shots. Near the hole the push is what counts: a push into the
    // hole loses; short of it, a pair or a run built there is the way out, so the cost
    // grows with the danger only as fast as the worth of what the ball builds.
    if (kind == kNormalBall && outcome.combos == 0 && end - outcome.headAfter <= kLastPush) {
        return kPushedIntoHole;
    }
    value += kWasted * (0.4f + danger);
    value -= 0.5f * static_cast<float>(mContext.streak) * (0.3f + mContext.scoreWanted);
    if (outcome.runAfter == 2) {
        value += kPair * (1 + danger + (finishing ? 1.0f : 0.0f));
    }
    return value;
}

bool ShotPlanner::wantsJewels() const
{
    return std::any_of(std::begin(mContext.jewelWant), std::end(mContext.jewelWant), [](float w) { return w > 0; });
}

float ShotPlanner::combosLaidOut(const ChainModel& after) const
{
    // A run of two or more whose neighbours on both sides share a colour: one more ball
    // of the run's colour takes it, and the gap closes into a combo of the neighbours'.
    const auto& slots = after.slots();
    const int n = static_cast<int>(slots.size());
    float best = 0;
    for (int first = 1; first < n - 1;) {
        int last = first;
        while (last + 1 < n && slots[static_cast<std::size_t>(last + 1)].colour == slots[static_cast<std::size_t>(first)].colour
            && slots[static_cast<std::size_t>(last + 1)].index - slots[static_cast<std::size_t>(last)].index <= kBallSpacing) {
            ++last;
        }
        if (last > first && last + 1 < n) {
            const int edge = slots[static_cast<std::size_t>(first - 1)].colour;
            auto touching = [&](int from, int step) {
                int count = 0;
                for (int i = from; i >= 0 && i < n && slots[static_cast<std::size_t>(i)].colour == edge; i += step) {
                    const int j = i - step;
                    if (count > 0 && std::abs(slots[static_cast<std::size_t>(i)].index - slots[static_cast<std::size_t>(j)].index) > kBallSpacing) {
                        break;
                    }
                    ++count;
                }
                return count;
            };
            if (slots[static_cast<std::size_t>(last + 1)].colour == edge && touching(first - 1, -1) + touching(last + 1, 1) >= 3) {
                best = std::max(best, 1.0f + mContext.jewelWant[edge]);
            }
        }
        first = last + 1;
    }
    return best;
}

// The best the next ball could do, found by trying both sides of each slot. It does not test
// whether the shooter can reach the slot, and gives 0 when nothing would be removed. Gaps are
// followed here whatever the skill sees.
float ShotPlanner::followUp(const ChainModel& after, int next) const
{
    float best = 0;
    const int n = static_cast<int>(after.slots().size());
    for (int b = 0; b < n; ++b) {
        for (bool tailSide : { true, false }) {
            const ChainModel::Outcome o = after.insert(b, tailSide, next, true);
            if (o.removed == 0 && o.combos == 0) {
                continue;
            }
            float value = kRemovalBase + static_cast<float>(o.removed) + kComboBall * static_cast<float>(o.comboBalls)
                + kCombo * static_cast<float>(o.combos);
            for (int c : o.comboColours) {
                value += kJewelWanted * mContext.jewelWant[c];
            }
            best = std::max(best, value);
        }
    }
    return best;
}

float ShotPlanner::weighStrip(const plat::Point& origin, const plat::Point& direction, int kind) const
{
    const float half = mContext.lightningWidth / 2;
    const float cosLimit = std::cos(mContext.fogDegrees * kDegreesToRadians);
    int n = 0;
    float danger = 0;
    for (std::size_t c = 0; c < mChains.size(); ++c) {
        const ChainForecast& chain = mChains[c];
        for (int b = 0; b < chain.ballCount(); ++b) {
            const ChainForecast::Place& place = chain.at(b, mDelay + 1);
            if (!place.hittable) {
                continue;
            }
            const plat::Point d = place.at - origin;
            bool inside = false;
            if (kind == kLightingBall) {
                const float along = d.dot(direction);
                const float across = std::fabs(d.x * direction.y - d.y * direction.x);
                inside = along >= 0 && along <= 1000 && across <= half;
            } else {
                const float l = length(d);
                inside = l > 0 && d.dot(direction) / l >= cosLimit;
            }
            if (inside) {
                ++n;
                danger = std::max(danger, urgency(static_cast<int>(c)));
            }
        }
    }
    if (kind == kLightingBall && mContext.clearingLoses && n > 0 && mContext.ballsLeft - n <= 0) {
        return kClearingLoses;
    }
    const float each = kind == kLightingBall ? 1.0f : 0.25f;
    return static_cast<float>(n) * each * (1 + danger) + (n > 0 ? kRemovalBase * each : kIntoSpace);
}

// Finds a touch point along the ray that the HUD does not take, and returns false, leaving `touch`
// alone, when there is none. `direction` must have length 1 for the distances to hold.
bool ShotPlanner::touchAlong(
    const Shooter& shooter, const plat::Point& pivot, const plat::Point& direction, plat::Point& touch)
{
    // The farthest point of the ray on the safe part of the canvas turns the battery
    // most exactly; then back towards the battery until it is off every plate.
    float far = 2000;
    // Shortens `far` to where the ray crosses the border on one axis: from x = 240 with d = 0.6
    // that is (477 - 240) / 0.6 = 395. An axis the ray hardly moves along sets no limit, which
    // keeps the division away from zero.
    auto limit = [&](float from, float d, float low, float high) {
        if (d > 1e-6f) {
            far = std::min(far, (high - from) / d);
        } else if (d < -1e-6f) {
            far = std::min(far, (low - from) / d);
        }
    };
    limit(pivot.x, direction.x, kSafeLeft, kSafeRight);
    limit(pivot.y, direction.y, kSafeBottom, kSafeTop);
    for (float s = far; s >= kClearOfBattery; s -= 8) {
        plat::Point p = pivot + direction * s;
        p = plat::Point(std::round(p.x), std::round(p.y));
        // Rounding to whole points can push the point over the border or too near the pivot, so
        // both are tested again on the rounded point.
        if (p.x < kSafeLeft || p.x > kSafeRight || p.y < kSafeBottom || p.y > kSafeTop) {
            continue;
        }
        bool onPlate = false;
        for (const plat::Rect& plate : shooter.plates) {
            onPlate = onPlate || plate.containsPoint(p);
        }
        if (onPlate || (p - pivot).lengthSquared() < kClearOfBattery * kClearOfBattery) {
            continue;
        }
        touch = p;
        return true;
    }
    return false;
}

void ShotPlanner::consider(const Shooter& shooter, const plat::Point& pivot, float rotation, const plat::Point& touch,
    int colour, int kind, int next, Shot& best) const
{
    Shot shot;
    shot.valid = true;
    shot.touch = touch;
    shot.pivot = pivot;
    shot.rotation = rotation;
    const plat::Point direction = barrelDirection(rotation);
    if (actsAtShooter(kind)) {
        shot.value = weighStrip(pivot + direction * shooter.barrel, direction, kind);
    } else {
        shot.hit = fly(pivot, shooter.barrel, rotation);
        if (shot.hit.chain < 0) {
            // Misses found by aiming at a ball are near misses; intoSpace() finds safe ones.
            return;
        } else {
            const auto key = std::make_tuple(shot.hit.chain, shot.hit.ball, shot.hit.tailSide, shot.hit.frame, colour, kind, next);
            auto found = mWeighed.find(key);
            if (found == mWeighed.end()) {
                found = mWeighed.emplace(key, weigh(shot.hit, colour, kind, next)).first;
            }
            shot.value = found->second;
        }
    }
    if (shot.value > best.value) {
        best = shot;
    }
}

ShotPlanner::Shot ShotPlanner::best(const Shooter& shooter, int colour, int kind, int next) const
{
    Shot best;
    const float step = kShotSpeed * kFrame;
    for (std::size_t c = 0; c < mChains.size(); ++c) {
        const ChainForecast& chain = mChains[c];
        for (int b = 0; b < chain.ballCount(); ++b) {
            if (!chain.at(b, mDelay).hittable) {
                continue;
            }
            // Where the ball will be when the shot arrives.
            plat::Point target = chain.at(b, mDelay).at;
            for (int pass = 0; pass < 3; ++pass) {
                const float distance = std::max(length(target - shooter.pivot) - shooter.barrel, 0.0f);
                const int frames = mDelay + static_cast<int>(std::ceil(distance / step));
                target = chain.at(b, frames).at;
            }
            plat::Point along = chain.directionAt(chain.at(b, mDelay).index);
            along = along.lengthSquared() > 0 ? along.normalize() : plat::Point(1, 0);
            for (float offset : { 0.0f, -14.0f, 14.0f }) {
                const plat::Point aim = target + along * offset;
                if (shooter.type == 2) {
                    const plat::Point direction = barrelDirection(shooter.rotation);
                    if (std::fabs(direction.y) < 0.05f) {
                        continue;
                    }
                    float x = aim.x - direction.x * (aim.y - shooter.pivot.y) / direction.y;
                    x = std::clamp(std::round(x), shooter.halfWidth, kCanvasWidth - shooter.halfWidth);
                    const plat::Point pivot(x, shooter.pivot.y);
                    // Touch away from the battery, whose swap button would take it.
                    float y = shooter.pivot.y + 160 <= kSafeTop ? shooter.pivot.y + 160 : shooter.pivot.y - 160;
                    y = std::clamp(y, kSafeBottom, kSafeTop);
                    consider(shooter, pivot, shooter.rotation, plat::Point(x, std::round(y)), colour, kind, next, best);
                    continue;
                }
                const plat::Point offsetFromPivot = aim - shooter.pivot;
                if (offsetFromPivot.lengthSquared() <= 1) {
                    continue;
                }
                plat::Point touch;
                if (!touchAlong(shooter, shooter.pivot, offsetFromPivot.normalize(), touch)) {
                    continue;
                }
                consider(shooter, shooter.pivot, rotationTowards(shooter.pivot, touch), touch, colour, kind, next, best);
            }
        }
    }
    // A ball is thrown away only to make way for the next one while there is something
    // to aim that at; with the field empty (the supply still to roll in) the hand waits.
    bool anyHittable = false;
    for (const ChainForecast& chain : mChains) {
        for (int b = 0; b < chain.ballCount() && !anyHittable; ++b) {
            anyHittable = chain.at(b, mDelay).hittable;
        }
    }
    if (mSkill.shootsIntoSpace && anyHittable && (best.value < kIntoSpace || !best.valid)) {
        if (actsAtShooter(kind)) {
            // Lightning and fog act at the shooter: turned away from every ball they do nothing.
            for (int degrees = 0; degrees < 360 && shooter.type != 2; degrees += 10) {
                const float radians = static_cast<float>(degrees) * kDegreesToRadians;
                plat::Point touch;
                if (touchAlong(shooter, shooter.pivot, plat::Point(std::cos(radians), std::sin(radians)), touch)) {
                    consider(shooter, shooter.pivot, rotationTowards(shooter.pivot, touch), touch, colour, kind,
                        next, best);
                }
            }
        } else {
            Shot space = intoSpace(shooter);
            if (space.valid && space.value > best.value) {
                best = space;
            }
        }
    }
    return best;
}

// Looks for a shot that strikes nothing, and returns one that is not valid when each direction or
// place tried could hit a ball.
ShotPlanner::Shot ShotPlanner::intoSpace(const Shooter& shooter) const
{
    Shot best;
    // A shot into space must miss even when the hand strays a little.
    const float margin = std::max(2.5f, 2 * mSkill.aimErrorDegrees);
    auto tryShot = [&](const plat::Point& pivot, float rotation, const plat::Point& touch) {
        const Hit hit = fly(pivot, shooter.barrel, rotation);
        if (hit.chain >= 0) {
            return;
        }
        // (the sliding shooter's hand errs sideways, not in its turn)
        const plat::Point aside(shooter.type == 2 ? 8 + 8 * mSkill.aimErrorDegrees : 0, 0);
        const float turn = shooter.type == 2 ? 0 : margin;
        // Flies the shot again at both ends of the expected error; a touch in either one rules it
        // out.
        if (fly(pivot - aside, shooter.barrel, rotation - turn).chain >= 0
            || fly(pivot + aside, shooter.barrel, rotation + turn).chain >= 0) {
            return;
        }
        // Well clear of every ball, then soon off the canvas.
        const float value = kIntoSpace + 0.002f * std::min(hit.clearance, 100.0f) - 0.001f * static_cast<float>(hit.frame);
        if (value > best.value) {
            best.valid = true;
            best.intoSpace = true;
            best.touch = touch;
            best.pivot = pivot;
            best.rotation = rotation;
            best.value = value;
            best.hit = hit;
        }
    };
    if (shooter.type == 2) {
        float y = shooter.pivot.y + 160 <= kSafeTop ? shooter.pivot.y + 160 : shooter.pivot.y - 160;
        y = std::round(std::clamp(y, kSafeBottom, kSafeTop));
        // Its rotation is fixed, so it searches places across the canvas, 20 points apart, instead
        // of directions.
        for (float x = shooter.halfWidth; x <= kCanvasWidth - shooter.halfWidth; x += 20) {
            const float at = std::round(x);
            tryShot(plat::Point(at, shooter.pivot.y), shooter.rotation, plat::Point(at, y));
        }
        return best;
    }
    for (int degrees = 0; degrees < 360; degrees += 6) {
        const float radians = static_cast<float>(degrees) * kDegreesToRadians;
        const plat::Point direction(std::cos(radians), std::sin(radians));
        plat::Point touch;
        // A direction without a usable touch point cannot be fired in, so it is passed over.
        if (!touchAlong(shooter, shooter.pivot, direction, touch)) {
            continue;
        }
        tryShot(shooter.pivot, rotationTowards(shooter.pivot, touch), touch);
    }
    return best;
}
