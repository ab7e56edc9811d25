/*
 * Wraps image bytes in a 16-byte header and XORs them with a key-dependent keystream, and undoes
 * the same. encipherBytes writes the header fields that decipherBytes later checks, and both run
 * the payload through applyKeystream, so the stream and the header layout must stay in step
 * between them. The process-wide key sits apart behind a mutex: neither function reads it, each
 * takes its key as a parameter.
 */
#include "platform/core/ImageCipher.h"

#include <cstring>
#include <mutex>

#ifndef GLIMMORA_DEFAULT_CIPHER_KEY
#define GLIMMORA_DEFAULT_CIPHER_KEY "glimmora-gem-cavern-2026"
#endif

namespace plat {

namespace {

constexpr uint8_t kMagic[4] = { 'G', 'L', 'M', 'C' };
constexpr uint8_t kVersion = 1;

uint32_t fnv1a32(const uint8_t* data, std::size_t size)
{
    uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) {
        h ^= data[i];
        h *= 16777619u;
    }
    return h;
}

uint64_t fnv1a64(std::string_view text)
{
    uint64_t h = 14695981039346656037ull;
    // Reading as unsigned char keeps bytes above 127 from sign-extending into the hash, so the
    // seed does not depend on how the platform treats char.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

uint64_t splitmix64(uint64_t& state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// XORs `size` bytes from `in` into `out` with the keystream (the same both ways).
void applyKeystream(const uint8_t* in, uint8_t* out, std::size_t size, std::string_view key)
{
    // Mixing in the size gives payloads of different lengths different streams under one key, so
    // deciphering needs the exact plain length first.
    uint64_t state = fnv1a64(key) ^ (static_cast<uint64_t>(size) * 0x2545F4914F6CDD1Dull);
    std::size_t i = 0;
    while (i < size) {
        uint64_t word = splitmix64(state);
        // The test on i cuts the last word short: 13 bytes use one whole word and 5 bytes of the
        // next.
        for (int b = 0; b < 8 && i < size; ++b, ++i) {
            out[i] = in[i] ^ static_cast<uint8_t>(word >> (8 * b));
        }
    }
}

void putU32(uint8_t* p, uint32_t v)
{
    // Shifts make the byte order independent of the host: 0x01020304 is stored as 04 03 02 01.
    for (int b = 0; b < 4; ++b) {
        p[b] = static_cast<uint8_t>(v >> (8 * b));
    }
}

uint32_t getU32(const uint8_t* p)
{
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16)
        | (static_cast<uint32_t>(p[3]) << 24);
}

bool fail(std::string* error, const char* why)
{
    if (error) {
        *error = why;
    }
    return false;
}

} // namespace

std::vector<uint8_t> encipherBytes(const std::vector<uint8_t>& plain, std::string_view key)
{
    // The vector starts zero-filled, which is what sets the reserved bytes 5 to 7.
    std::vector<uint8_t> out(kCipherHeaderSize + plain.size());
    std::memcpy(out.data(), kMagic, 4);
    out[4] = kVersion;
    putU32(out.data() + 8, static_cast<uint32_t>(plain.size()));
    putU32(out.data() + 12, fnv1a32(plain.data(), plain.size()));
    applyKeystream(plain.data(), out.data() + kCipherHeaderSize, plain.size(), key);
    return out;
}

bool isEnciphered(const uint8_t* data, std::size_t size)
{
    return data && size >= 4 && std::memcmp(data, kMagic, 4) == 0;
}

bool decipherBytes(const uint8_t* data, std::size_t size, std::string_view key, std::vector<uint8_t>& out,
    std::string* error)
{
    // Cleared before any check, so `data` must not point into `out`.
    out.clear();
    if (!isEnciphered(data, size)) {
        return fail(error, "not an enciphered file (bad magic)");
    }
    if (size < kCipherHeaderSize) {
        return fail(error, "truncated header");
    }
    if (data[4] != kVersion) {
        return fail(error, "unknown cipher version");
    }
    uint32_t length = getU32(data + 8);
    // The subtraction cannot wrap, as size is at least 16 here. For 116 bytes the stored length
    // must be 100: 101 reports truncation, 99 trailing bytes. Checking before the allocation keeps
    // a damaged length from sizing the buffer.
    if (size - kCipherHeaderSize != length) {
        return fail(error, size - kCipherHeaderSize < length ? "truncated file" : "trailing bytes after the image");
    }
    std::vector<uint8_t> plain(length);
    applyKeystream(data + kCipherHeaderSize, plain.data(), length, key);
    if (fnv1a32(plain.data(), plain.size()) != getU32(data + 12)) {
        return fail(error, "checksum mismatch (damaged file or wrong key)");
    }
    out = std::move(plain);
    return true;
}

namespace {

std::mutex gKeyMutex;
std::string gKey = GLIMMORA_DEFAULT_CIPHER_KEY;

} // namespace

std::string cipherKey()
{
    std::lock_guard<std::mutex> lock(gKeyMutex);
    return gKey;
}

void setCipherKey(const std::string& key)
{
    std::lock_guard<std::mutex> lock(gKeyMutex);
    gKey = key.empty() ? GLIMMORA_DEFAULT_CIPHER_KEY : key;
}

} // namespace plat
