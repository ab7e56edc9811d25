/*
 * Checks that enciphering and deciphering with the same key restore the input, and that altered or
 * foreign input is refused. The sample bytes go through encipherBytes, which puts a fixed-size
 * header before a payload as long as the input. decipherBytes then either fills the output or
 * returns false with a message.
 */
#include "platform/core/ImageCipher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace {

// The fill wraps from 255 to 0 every 256 bytes; the PNG signature then replaces the first eight.
std::vector<uint8_t> samplePng()
{
    std::vector<uint8_t> bytes(1000);
    std::iota(bytes.begin(), bytes.end(), 0);
    const uint8_t signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    std::copy(std::begin(signature), std::end(signature), bytes.begin());
    return bytes;
}

TEST(ImageCipher, RoundTripHidesThePlainBytes)
{
    // Sizes just below, at and above 8 check that no length is padded or lost, and size 0 yields a
    // header alone.
    for (size_t size : { size_t(0), size_t(1), size_t(7), size_t(8), size_t(9), size_t(1000) }) {
        std::vector<uint8_t> plain = samplePng();
        plain.resize(size);
        std::vector<uint8_t> sealed = plat::encipherBytes(plain, "key");
        ASSERT_EQ(sealed.size(), plat::kCipherHeaderSize + size);
        EXPECT_TRUE(plat::isEnciphered(sealed.data(), sealed.size()));
        // A shorter payload would be read past its end by this eight-byte comparison.
        if (size >= 8) {
            EXPECT_NE(0, std::memcmp(sealed.data() + plat::kCipherHeaderSize, plain.data(), 8)) << size;
        }
        std::vector<uint8_t> back;
        std::string error;
        ASSERT_TRUE(plat::decipherBytes(sealed.data(), sealed.size(), "key", back, &error)) << error;
        EXPECT_EQ(back, plain);
    }
}

TEST(ImageCipher, DamagedFilesFailCleanly)
{
    const std::vector<uint8_t> sealed = plat::encipherBytes(samplePng(), "key");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* key;
    };
    std::vector<uint8_t> flipped = sealed;
    flipped[500] ^= 0x40;
    std::vector<uint8_t> newer = sealed;
    newer[4] = 2;
    std::vector<uint8_t> longer = sealed;
    longer.push_back(0);
    const Case cases[] = {
        { "truncated payload", std::vector<uint8_t>(sealed.begin(), sealed.end() - 10), "key" },
        { "truncated header", std::vector<uint8_t>(sealed.begin(), sealed.begin() + 10), "key" },
        { "a flipped bit", flipped, "key" },
        { "a newer version", newer, "key" },
        { "trailing bytes", longer, "key" },
        { "the wrong key", sealed, "other" },
        { "a plain PNG", samplePng(), "key" },
        { "nothing", {}, "key" },
    };
    for (const Case& c : cases) {
        // Starts non-empty, so the check below proves that a failed call clears old contents.
        std::vector<uint8_t> out { 1, 2, 3 };
        std::string error;
        EXPECT_FALSE(plat::decipherBytes(c.bytes.data(), c.bytes.size(), c.key, out, &error)) << c.what;
        EXPECT_TRUE(out.empty()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

} // namespace
