/*
 * One language flag, false until set, decides what pick returns; grouped builds the number texts,
 * and counted adds the noun to them.
 */
#include "common/Wording.h"

namespace {

bool gChinese = false;

} // namespace

bool Wording::chinese()
{
    return gChinese;
}

void Wording::setChinese(bool chinese)
{
    gChinese = chinese;
}

const char* Wording::pick(const char* english, const char* chineseText)
{
    return gChinese ? chineseText : english;
}

std::string Wording::grouped(long long value)
{
    const bool negative = value < 0;
    // Negating as unsigned keeps the lowest long long, whose magnitude has no positive long long,
    // from overflowing.
    unsigned long long magnitude = negative ? 0ull - static_cast<unsigned long long>(value)
                                            : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 the commas fall where 6 and then 3 digits remain.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            out += ',';
        }
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

std::string Wording::counted(long long value, const char* one, const char* many)
{
    return grouped(value) + " " + (value == 1 ? one : many);
}
