/*
 * Turns cairo surfaces into enciphered PNG bytes and back, and puts byte buffers on disk.
 * sealedPng has cairo encode into memory through appendBytes and enciphers the result;
 * loadSealedPng deciphers the whole file before readBytes feeds it to the decoder.
 */
#include "tools/art/kit/ImageFile.h"

#include "platform/core/ImageCipher.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace artkit {

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length)
{
    auto* bytes = static_cast<std::vector<uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

struct ByteReader {
    const std::vector<uint8_t>* bytes;
    size_t at = 0;
};

cairo_status_t readBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* r = static_cast<ByteReader*>(closure);
    // Cairo asks for an exact number of bytes, so too few left is an error and not a partial read.
    if (r->at + length > r->bytes->size()) {
        return CAIRO_STATUS_READ_ERROR;
    }
    std::copy_n(r->bytes->data() + r->at, length, data);
    r->at += length;
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::vector<uint8_t> sealedPng(cairo_surface_t* surface, std::string_view key)
{
    std::vector<uint8_t> png;
    if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS
        || png.empty()) {
        return {};
    }
    return plat::encipherBytes(png, key);
}

bool writeWholeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temporary = path;
    // The suffix joins the full name: a.png is first written as a.png.part in the same folder.
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    // The block above has closed the stream by now. Rename sets ec afresh, so an earlier error
    // from making the folder does not count.
    std::filesystem::rename(temporary, path, ec);
    return !ec;
}

cairo_surface_t* loadSealedPng(const std::filesystem::path& path, std::string_view key)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return nullptr;
    }
    std::vector<uint8_t> stored((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> plain;
    if (!plat::decipherBytes(stored.data(), stored.size(), key, plain, nullptr)) {
        return nullptr;
    }
    ByteReader reader { &plain };
    cairo_surface_t* s = cairo_image_surface_create_from_png_stream(readBytes, &reader);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        // A failed decode still returns a surface object carrying the error, which has to be
        // released.
        cairo_surface_destroy(s);
        return nullptr;
    }
    return s;
}

} // namespace artkit
