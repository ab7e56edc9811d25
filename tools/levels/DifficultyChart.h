#pragma once

#include <string>

// The difficulty picture: from an autoplay report, per level the share of runs won at
// each skill (dots, with a five-level moving average as a line) and the median time to
// the result screen.
namespace levels {

// 0 when the picture was written; 1 (and a line on stderr) when the report cannot be read.
int renderDifficulty(const std::string& reportJson, const std::string& png);

} // namespace levels
