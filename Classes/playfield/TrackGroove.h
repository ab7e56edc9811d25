#pragma once

#include "level/LevelModel.h"

#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/Texture2D.h"

#include <vector>

// The carved groove of a track that no background has painted: a level of the player's
// own, laid on one of our plain caverns, and the editor's canvas while the track is
// drawn. Rim discs are stamped along every sampled path and dark hollows over them, so
// the stamps join into one groove as wide as ours; two draws for the whole track, however
// long it is.
class TrackGroove : public plat::Node {
public:
    static constexpr const char* kRimImage = "editor_groove_rim.png";
    static constexpr const char* kHollowImage = "editor_groove.png";
    // Path points between two stamps: close enough that the rim shows no scallops.
    static constexpr int kStampStep = 3;

    static TrackGroove* create();
    bool init() override;

    void showPaths(const std::vector<levels::SampledPath>& paths);
    int getStampCount() const { return static_cast<int>(mStamps.size()); }

    void draw(plat::Renderer& renderer, const plat::AffineTransform& world) override;

protected:
    TrackGroove() = default;

private:
    void drawStamps(plat::Renderer& renderer, const plat::AffineTransform& world, const plat::Texture2D* texture) const;

    plat::RefPtr<plat::Texture2D> mRim;
    plat::RefPtr<plat::Texture2D> mHollow;
    std::vector<plat::Point> mStamps;
};
