/*
 * Hands the bytes to readHeader and returns its result; the name is ignored.
 */
#include "platform/backend/headless/HeaderImageDecoder.h"

namespace plat {

bool HeaderImageDecoder::decode(
    const std::vector<uint8_t>& bytes, const std::string&, DecodedImage& out, std::string& error)
{
    return readHeader(bytes, out, error);
}

} // namespace plat
