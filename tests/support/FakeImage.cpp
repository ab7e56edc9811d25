/*
 * Builds the first 33 bytes of a PNG, the signature and the IHDR chunk, and writes them to disk as
 * a whole file.
 */
#include "FakeImage.h"

#include <filesystem>
#include <fstream>

std::vector<uint8_t> fakePngHeader(int pixelWidth, int pixelHeight)
{
    std::vector<uint8_t> bytes = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    for (int value : { pixelWidth, pixelHeight }) {
        // PNG numbers are big-endian, so the highest byte goes first: 360 becomes 00 00 01 68.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<uint8_t>((value >> shift) & 0xff));
        }
    }
    // Bit depth 8, RGBA, then compression, filter, interlace and the chunk's checksum.
    for (uint8_t tail : { 8, 6, 0, 0, 0, 0, 0, 0, 0 }) {
        bytes.push_back(tail);
    }
    return bytes;
}

bool writeFakePng(const std::string& path, int pixelWidth, int pixelHeight)
{
    std::error_code error;
    // With an error code passed in, a folder that cannot be made throws nothing; the stream then
    // fails to open and the result is false.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::vector<uint8_t> bytes = fakePngHeader(pixelWidth, pixelHeight);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}
