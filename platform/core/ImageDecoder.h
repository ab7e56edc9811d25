#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// An image as a decoder leaves it, ready for the renderer to upload. A decoder fills
// the size and either `rgba` (straight RGBA8, top row first) or `native`, its own
// decoded form (for example a surface already in the renderer's pixel format), or both.
struct DecodedImage {
    int width = 0;
    int height = 0;
    bool hasAlpha = true;
    std::vector<uint8_t> rgba;
    std::shared_ptr<void> native;
};

// Turns the (already deciphered) bytes of a PNG or JPEG file into a DecodedImage.
// Called from worker threads for asynchronous loads: implementations must be
// thread-safe and touch no renderer.
class ImageDecoder {
public:
    virtual ~ImageDecoder() = default;
    // `name` is for messages only. On failure returns false and says why in `error`.
    virtual bool decode(
        const std::vector<uint8_t>& bytes, const std::string& name, DecodedImage& out, std::string& error)
        = 0;
};

} // namespace plat
