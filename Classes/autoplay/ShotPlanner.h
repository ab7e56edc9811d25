#pragma once

#include "autoplay/BotSkill.h"
#include "autoplay/ChainForecast.h"

#include "platform/core/Geometry.h"

#include <map>
#include <tuple>
#include <vector>

// Chooses where to fire: it flies the ball as the shooter would (1000 points a second
// along the barrel) against where the chains will be, finds the ball it would touch and
// the side it would go in on, and weighs what would follow: a run removed, gaps closing
// into combos, a pair built for the next ball, or a wasted ball pushing a chain nearer
// its end. Lightning and fog are weighed by the balls in their strip or cone.
class ShotPlanner {
public:
    static constexpr float kShotSpeed = 1000;
    static constexpr float kFrame = 1.0f / 60;

    // The shooter as the player sees it.
    struct Shooter {
        int type = 0; // 0 fixed, 1 plates, 2 sliding
        plat::Point pivot; // the battery's place
        float barrel = 0; // from the pivot to the current ball
        float rotation = 0; // the sliding shooter's fixed rotation
        float halfWidth = 0;
        std::vector<plat::Rect> plates;
    };

    // What the level wants and what the props can do.
    struct Context {
        // How much a jewel of each colour is still wanted (0 no goal or met, 1 any
        // colour will do, 3 a goal of that colour).
        float jewelWant[5] = {};
        float lightningWidth = 100;
        float fogDegrees = 20;
        float boomRadius = 100;
        float meteors = 8; // balls a fire prop ball's meteors take
        // How much the level still wants points (0 met, 1 wanted).
        float scoreWanted = 0;
        // Removing shots in a row so far: a ball wasted on a chain breaks the run.
        int streak = 0;
        // Taking the last ball ends the level: it is lost while a goal other than the
        // survive clock is still open (clearing the field meets the clock).
        bool clearingLoses = false;
        int ballsLeft = 0; // on the paths and still to come
        int ballsToCome = 0; // still to be fed onto the paths
    };

    struct Hit {
        int chain = -1;
        int ball = -1;
        int frame = 0;
        plat::Point at;
        bool tailSide = true;
        // A miss: how near it came to any ball, centre to centre.
        float clearance = 1e9f;
    };

    struct Shot {
        bool valid = false;
        plat::Point touch; // where the finger goes
        plat::Point pivot; // where the battery stands when it fires
        float rotation = 0;
        float value = -1e9f;
        Hit hit;
        bool intoSpace = false;
    };

    ShotPlanner(const std::vector<ChainForecast>& chains, const BotSkill& skill, const Context& context, int delayFrames);

    // The battery's rotation for a touch at `touch`, as the shooter turns towards it.
    static float rotationTowards(const plat::Point& pivot, const plat::Point& touch);
    static plat::Point barrelDirection(float rotation);

    // The first ball a ball fired from `pivot` with `rotation` would touch.
    Hit fly(const plat::Point& pivot, float barrel, float rotation) const;

    // The best shot for a ball of `colour` and `kind`, `next` the colour after it (-1
    // unknown).
    Shot best(const Shooter& shooter, int colour, int kind, int next) const;
    // A shot that touches nothing and leaves the canvas soonest.
    Shot intoSpace(const Shooter& shooter) const;

    // Where a finger would turn a battery at `pivot` along `direction`, on the canvas
    // and off the buttons and plates; false when there is no such place.
    static bool touchAlong(const Shooter& shooter, const plat::Point& pivot, const plat::Point& direction,
        plat::Point& touch);
    // How near the chain is to its end, 0 (far) to 1 (at it).
    float urgency(int chain) const;

private:
    float weigh(const Hit& hit, int colour, int kind, int next) const;
    // The best the next ball could then do in the chain as this shot leaves it: runs,
    // combos and the jewels the level wants.
    float followUp(const ChainModel& after, int next) const;
    bool wantsJewels() const;
    // The best combo the chain as a shot leaves it holds ready for one more ball.
    float combosLaidOut(const ChainModel& after) const;
    float weighStrip(const plat::Point& origin, const plat::Point& direction, int kind) const;
    // A shot with the battery at `pivot` turned by `rotation`, and its touch point.
    void consider(const Shooter& shooter, const plat::Point& pivot, float rotation, const plat::Point& touch,
        int colour, int kind, int next, Shot& best) const;

    const std::vector<ChainForecast>& mChains;
    // Many aims touch the same ball from the same side in the same frame: each is
    // weighed once (chain, ball, side, frame, colour, kind, next).
    mutable std::map<std::tuple<int, int, bool, int, int, int, int>, float> mWeighed;
    // The best the next ball could do in a chain as it stands (chain, frame, next).
    mutable std::map<std::tuple<int, int, int>, float> mFollowUps;
    BotSkill mSkill;
    Context mContext;
    int mDelay = 0;
};
