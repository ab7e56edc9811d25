/*
 * Shrinks decoded images to half size in each direction with an alpha-weighted box filter. halve
 * checks the image and sizes a tightly packed buffer, then hands the work to halvePixels, which
 * takes pitches and the alpha position as parameters so that it can serve other four-byte layouts.
 * The image changes only after the checks pass.
 */
#include "platform/core/ImageDecoder.h"

#include <algorithm>

namespace plat {

void ImageDecoder::halvePixels(
    const uint8_t* from, int width, int height, int fromPitch, int alphaByte, uint8_t* to, int toPitch)
{
    const int outWidth = (width + 1) / 2;
    const int outHeight = (height + 1) / 2;
    for (int y = 0; y < outHeight; ++y) {
        // On an odd side the last row or column is read twice, so a box still has four samples: at
        // height 5, output row 2 reads row 4 and min(5, 4) = 4.
        const uint8_t* rows[2] = { from + static_cast<std::ptrdiff_t>(2 * y) * fromPitch,
            from + static_cast<std::ptrdiff_t>(std::min(2 * y + 1, height - 1)) * fromPitch };
        uint8_t* out = to + static_cast<std::ptrdiff_t>(y) * toPitch;
        for (int x = 0; x < outWidth; ++x, out += 4) {
            const int columns[2] = { 2 * x, std::min(2 * x + 1, width - 1) };
            unsigned alpha = 0;
            unsigned weighted[4] = { 0, 0, 0, 0 };
            unsigned plain[4] = { 0, 0, 0, 0 };
            for (const uint8_t* row : rows) {
                for (int column : columns) {
                    const uint8_t* p = row + static_cast<std::ptrdiff_t>(column) * 4;
                    const unsigned a = p[alphaByte];
                    alpha += a;
                    for (int c = 0; c < 4; ++c) {
                        weighted[c] += p[c] * a;
                        plain[c] += p[c];
                    }
                }
            }
            for (int c = 0; c < 4; ++c) {
                if (c == alphaByte) {
                    out[c] = static_cast<uint8_t>((alpha + 2) / 4);
                } else if (alpha > 0) {
                    // One pixel of colour 200 at alpha 255 beside three at alpha 0 gives (51000 +
                    // 127) / 255 = 200, while the alpha becomes 257 / 4 = 64.
                    out[c] = static_cast<uint8_t>((weighted[c] + alpha / 2) / alpha);
                } else {
                    // With no alpha in the box there is no weight to divide by, so the plain
                    // rounded mean is used.
                    out[c] = static_cast<uint8_t>((plain[c] + 2) / 4);
                }
            }
        }
    }
}

bool ImageDecoder::halve(DecodedImage& image, std::string& error)
{
    const int width = (image.width + 1) / 2;
    const int height = (image.height + 1) / 2;
    if (image.native) {
        error = "this decoder cannot halve its own images";
        return false;
    }
    if (!image.rgba.empty()) {
        if (image.rgba.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
            error = "the pixels do not fill the image";
            return false;
        }
        std::vector<uint8_t> half(static_cast<std::size_t>(width) * height * 4);
        halvePixels(image.rgba.data(), image.width, image.height, image.width * 4, 3, half.data(), width * 4);
        image.rgba.swap(half);
    }
    image.width = width;
    image.height = height;
    return true;
}

} // namespace plat
