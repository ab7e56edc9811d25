/*
 * Reads an image's size and alpha from the leading bytes of a PNG or JPEG without touching pixels,
 * and shrinks decoded pixels to half size. readHeader picks the format by signature and hands the
 * bytes to the matching parser, which bounds-checks before reading. halve has halvePixels fill a
 * new buffer, then swaps it in. Results travel through the arguments, and nothing is kept between
 * calls.
 */
#include "platform/core/ImageDecoder.h"

#include <algorithm>

namespace plat {

namespace {

uint32_t bigEndian32(const uint8_t* p)
{
    // Each byte is widened first, since shifting a promoted int of 0x80 or more by 24 would reach
    // the sign bit.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint16_t bigEndian16(const uint8_t* p)
{
    return static_cast<uint16_t>((p[0] << 8) | p[1]);
}

// The 33 bytes are the 8-byte signature plus the whole 25-byte IHDR chunk, so the fixed offsets up
// to 25 are in range.
bool readPng(const std::vector<uint8_t>& b, DecodedImage& out, std::string& error)
{
    // Signature, then the IHDR chunk: length, "IHDR", width, height, depth, colour type.
    if (b.size() < 33 || b[12] != 'I' || b[13] != 'H' || b[14] != 'D' || b[15] != 'R') {
        error = "PNG header is cut short";
        return false;
    }
    out.width = static_cast<int>(bigEndian32(&b[16]));
    out.height = static_cast<int>(bigEndian32(&b[20]));
    uint8_t colourType = b[25];
    // A palette image (type 3) counts as having alpha, because its transparency sits in a later
    // chunk that is not read here.
    out.hasAlpha = colourType == 4 || colourType == 6 || colourType == 3;
    return true;
}

bool readJpeg(const std::vector<uint8_t>& b, DecodedImage& out, std::string& error)
{
    size_t pos = 2;
    while (pos + 4 <= b.size()) {
        if (b[pos] != 0xFF) {
            ++pos;
            continue;
        }
        uint8_t marker = b[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        // These markers stand alone with no length field, so only their two bytes are skipped.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            pos += 2;
            continue;
        }
        uint16_t length = bigEndian16(&b[pos + 2]);
        // C4, C8 and CC lie in the same range but are not frame headers.
        bool startOfFrame
            = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            if (pos + 9 > b.size()) {
                break;
            }
            out.height = bigEndian16(&b[pos + 5]);
            out.width = bigEndian16(&b[pos + 7]);
            out.hasAlpha = false;
            return true;
        }
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // puts the next at 20. Even a length of 0 moves forward, so the loop ends.
        pos += 2 + length;
    }
    error = "JPEG has no frame header";
    return false;
}

} // namespace

bool ImageDecoder::readHeader(const std::vector<uint8_t>& bytes, DecodedImage& out, std::string& error)
{
    static const uint8_t kPng[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (bytes.size() >= 8 && std::equal(kPng, kPng + 8, bytes.begin())) {
        return readPng(bytes, out, error);
    }
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) {
        return readJpeg(bytes, out, error);
    }
    error = "neither PNG nor JPEG";
    return false;
}


void ImageDecoder::halvePixels(
    const uint8_t* from, int width, int height, int fromPitch, int alphaByte, uint8_t* to, int toPitch)
{
    const int outWidth = (width + 1) / 2;
    const int outHeight = (height + 1) / 2;
    for (int y = 0; y < outHeight; ++y) {
        const uint8_t* rows[2] = { from + static_cast<std::ptrdiff_t>(2 * y) * fromPitch,
            from + static_cast<std::ptrdiff_t>(std::min(2 * y + 1, height - 1)) * fromPitch };
        uint8_t* out = to + static_cast<std::ptrdiff_t>(y) * toPitch;
        for (int x = 0; x < outWidth; ++x, out += 4) {
            // On an odd side the last column is read twice instead of running past the row: width
            // 5 gives columns 4 and 4 for x = 2.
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
                    // One opaque pixel of 200 among three clear black ones gives (51000 + 127) /
                    // 255 = 200, where a plain average would darken it to 50; its alpha becomes
                    // 64.
                    out[c] = static_cast<uint8_t>((weighted[c] + alpha / 2) / alpha);
                } else {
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
    // The size changes only after the pixels are done, as halvePixels needs the old one; a failed
    // call leaves the image as it was.
    image.width = width;
    image.height = height;
    return true;
}

} // namespace plat
