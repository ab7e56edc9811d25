#pragma once

#include "platform/core/Node.h"

#include <random>
#include <vector>

class Map;

// What moves on a won level while its coins rise and the tips come and go: lights that
// run along every emptied track to its hole, trailing sparks, and a glimmer of gold
// drifting up the whole canvas; it fades out once the result screen is up. Only a look:
// the end's own timings are the level's.
class VictoryGlow : public plat::Node {
public:
    static constexpr float kLife = 6.0f; // seconds, longer than any win's end
    static constexpr float kRunSpeed = 520; // points per second along a track
    static constexpr int kTag = 0x7667;

    static VictoryGlow* show(plat::Node* layer, const Map* map);
    void update(float dt) override;
    // Lights running along the tracks now.
    int runners() const { return static_cast<int>(mRunners.size()); }

protected:
    VictoryGlow() = default;
    bool initWithMap(const Map* map);

private:
    struct Track {
        std::vector<plat::Point> points; // every few path points, from the entry to the hole
    };
    struct Runner {
        plat::Node* light; // a child
        std::size_t track;
        float along; // points travelled
    };
    void startRunner(std::size_t track, float along);
    void glimmer();

    std::vector<Track> mTracks;
    std::vector<Runner> mRunners;
    float mAge = 0;
    float mGlimmerDue = 0;
    float mRunnerDue = 0;
    std::minstd_rand mRandom { 4242u };
};
