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

    // The size (and, for PNG, whether there is alpha) from a PNG or JPEG header; no
    // pixels. False, and why, for bytes that are neither.
    static bool readHeader(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error);

    // No picture of the game is larger on either side: a header asking for more is a
    // damaged or foreign file, refused before a decoder sets memory aside for it.
    static constexpr int kLargestSide = 4096;

    // Halves a decoded image in both directions (an odd side rounds up), for a window that
    // shows the art at half its density. Called on the decoding thread right after
    // decode(). This one halves `rgba` (or only the size when there are no pixels); a
    // decoder with its own `native` form halves that.
    virtual bool halve(DecodedImage& image, std::string& error);

    // One 2 × 2 box of four-byte pixels per output pixel, weighted by alpha so that the
    // colour of see-through pixels does not bleed into an edge. `alphaByte` is the
    // position of alpha within a pixel's bytes; the colour bytes are the other three.
    static void halvePixels(const uint8_t* from, int width, int height, int fromPitch, int alphaByte,
        uint8_t* to, int toPitch);
};

} // namespace plat
