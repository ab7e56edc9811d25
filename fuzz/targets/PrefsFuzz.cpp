// The settings file reader: any bytes are read or refused, and what it reads is written
// back the same; what the salvage of a damaged file finds is written back the same too.
#include "platform/core/UserDefault.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::map<std::string, plat::UserDefault::Value> values;
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!plat::UserDefault::parse(text, values, &error)) {
        values.clear();
        plat::UserDefault::salvage(text, values);
    }
    std::map<std::string, plat::UserDefault::Value> again;
    if (!plat::UserDefault::parse(plat::UserDefault::serialize(values), again, &error) || again != values) {
        std::abort();
    }
    return 0;
}
