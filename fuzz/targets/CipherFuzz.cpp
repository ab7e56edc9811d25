// The image decipher: any bytes are deciphered or refused with a reason, and a file it
// accepts enciphers back to the same bytes.
#include "platform/core/ImageCipher.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string key = plat::cipherKey();
    std::vector<uint8_t> plain;
    std::string error;
    if (!plat::decipherBytes(data, size, key, plain, &error)) {
        if (error.empty() || !plain.empty()) {
            std::abort();
        }
        return 0;
    }
    std::vector<uint8_t> sealed = plat::encipherBytes(plain, key);
    if (sealed.size() != size || !std::equal(sealed.begin() + 16, sealed.end(), data + 16)) {
        std::abort();
    }
    return 0;
}
