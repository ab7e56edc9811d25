#pragma once

#include "Dsp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// Encodes to constant-bitrate MP3 with an Info tag at the head of the stream. The
// tag records the encoder's delay and padding, so a gapless decoder gives back
// exactly the frames that went in: the loops then wrap with no silent gap.
// On failure returns false and says why in `error`.
bool encodeMp3(const Pcm& pcm, int kbps, std::vector<uint8_t>& out, std::string& error);

} // namespace soundgen
