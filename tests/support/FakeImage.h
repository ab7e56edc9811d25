#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG that is only its header: the headless decoder reads nothing else, so tests can
// give the texture cache images of any size without drawing them.
std::vector<uint8_t> fakePngHeader(int pixelWidth, int pixelHeight);

// Writes one, making the folders on the way; false when it cannot be written.
bool writeFakePng(const std::string& path, int pixelWidth, int pixelHeight);
