#pragma once

// Every global the game keeps, put back as a fresh launch finds it: the settings and
// the preference store (under the writable folder as it is now set), English texts, the
// random numbers seeded with 1234, no chain listener, no level images held, the real
// result screens and the screens' router, no platform services registered, and the log
// captured and kept off stderr. A fixture calls it as it starts and as it ends, so that
// no test sees what another one left behind.
void resetGameGlobals();
