#pragma once

// Where a route from the menu leads: the screens the flow tests start their rows from.
#include "FlowFixture.h"

namespace routes {

using namespace moves;
using namespace places;

// Where a route from the menu leads.
inline const Route kAtMenu {};
inline const Route kAtLevelTable { tap(kMenuPlay) };
inline const Route kAtMenuShop { tap(kMenuShop) };
inline const Route kAtMenuLeaderboard { tap(kMenuLeaderboard) };
inline const Route kAtTableShop { tap(kMenuPlay), tap(kTableShop) };
inline const Route kAtTestScreen { openTestScreen() };
inline const Route kAtStartTips { tap(kMenuPlay), touchLevel(1) };
inline const Route kInPlay = concat({ kAtStartTips, { frames(FlowFixture::kStartTipsFrames) } });
inline const Route kPaused = concat({ kInPlay, { tap(kHudPause) } });
inline const Route kRolledIn = concat({ kInPlay, { untilPropsUsable() } });
inline const Route kInPlayShop = concat({ kRolledIn, { tapEmptyProp(0) } });
// The level is decided and its end tips are up; the result screen comes after them.
inline const Route kLost = concat({ kInPlay, { lose() } });
inline const Route kWon = concat({ kInPlay, { win() } });
inline const Route kFailScreen = concat({ kInPlay, { loseByWaiting(), untilResultScreen() } });
inline const Route kFailShop = concat({ kFailScreen, { tapResultPanel(kResultNextOrUpgrade) } });
inline const Route kSuccessScreen = concat({ kInPlay, { win(), untilResultScreen() } });
inline Route successScreenOf(int level)
{
    return { startLevel(level), frames(FlowFixture::kStartTipsFrames), win(), untilResultScreen() };
}

} // namespace routes
