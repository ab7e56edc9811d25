#pragma once

#include "platform/core/ImageDecoder.h"

namespace plat {

// Reads only the size (and, for PNG, whether there is alpha) from a PNG or JPEG
// header; no pixels. Enough for layout and draw-order tests without an image library.
class HeaderImageDecoder : public ImageDecoder {
public:
    bool decode(const std::vector<uint8_t>& bytes, const std::string& name, DecodedImage& out,
        std::string& error) override;
};

} // namespace plat
