/*
 * Carries the window's place between launches as five JSON keys, which loading and saving must
 * spell alike. Loading is all or nothing: each value is checked into a local copy, and the
 * caller's place is written only once the whole file has passed. Both functions report failure by
 * returning false, so the game can go on without a kept place.
 */
#include "WindowMemory.h"

#include "common/JsonText.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <json/json.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Larger than any screen; a bigger number is a damaged file, not a window.
constexpr double kLargest = 100000;

// Fails on a missing key, text such as "800", or a number outside low to kLargest, both ends
// included; out is then left alone.
bool readNumber(const Json::Value& root, const char* key, double low, float& out)
{
    const Json::Value& value = root[key];
    if (!value.isNumeric() || !std::isfinite(value.asDouble()) || value.asDouble() < low
        || value.asDouble() > kLargest) {
        return false;
    }
    out = static_cast<float>(value.asDouble());
    return true;
}

} // namespace

bool loadWindowPlace(const std::string& path, plat::sdl::WindowPlace& place)
{
    bool ok = false;
    std::vector<uint8_t> bytes = plat::FileUtils::readWholeFile(path, &ok, plat::FileUtils::kSmallFileLimit);
    if (!ok) {
        return false; // the first launch, or nothing a window place could be read from
    }
    Json::Value root;
    plat::sdl::WindowPlace read;
    // The order matters: isObject has to pass before any key is looked up, as JsonCpp allows
    // lookup by name only on an object or null. Positions may be negative, but a width or height
    // of 0 is refused.
    if (!parseJsonText(std::string(bytes.begin(), bytes.end()), root) || !root.isObject()
        || !readNumber(root, "x", -kLargest, read.position.x)
        || !readNumber(root, "y", -kLargest, read.position.y)
        || !readNumber(root, "width", 1, read.size.width) || !readNumber(root, "height", 1, read.size.height)
        || !root["fullscreen"].isBool()) {
        plat::log(plat::Priority::Info, "Desktop: %s is unreadable; the window opens at its default place",
            path.c_str());
        return false;
    }
    read.fullscreen = root["fullscreen"].asBool();
    place = read;
    return true;
}

bool saveWindowPlace(const std::string& path, const plat::sdl::WindowPlace& place)
{
    Json::Value root(Json::objectValue);
    // Whole numbers are kept, rounded to the nearest: 1279.6 is written as 1280.
    root["x"] = static_cast<int>(std::lround(place.position.x));
    root["y"] = static_cast<int>(std::lround(place.position.y));
    root["width"] = static_cast<int>(std::lround(place.size.width));
    root["height"] = static_cast<int>(std::lround(place.size.height));
    root["fullscreen"] = place.fullscreen;
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "  ";
    std::string text = Json::writeString(builder, root) + "\n";
    std::string error;
    if (!plat::FileUtils::writeFileAtomically(path, std::vector<uint8_t>(text.begin(), text.end()), &error)) {
        plat::log(plat::Priority::Info, "Desktop: cannot keep the window's place in %s: %s", path.c_str(),
            error.c_str());
        return false;
    }
    return true;
}
