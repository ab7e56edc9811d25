// The window's place kept between launches: it comes back as it was left, and a
// damaged file gives the default place instead of a window off every screen.
#include "WindowMemory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string scratch(const std::string& name)
{
    return std::string(std::getenv("GLIMMORA_DATA_DIR")) + "/" + name;
}

TEST(WindowMemory, ThePlaceComesBackAndADamagedFileGivesNone)
{
    const std::string path = scratch("window.json");
    plat::sdl::WindowPlace place;
    EXPECT_FALSE(loadWindowPlace(path, place)) << "the first launch";
    place.position = { -40, 120 };
    place.size = { 540, 960 };
    place.fullscreen = true;
    ASSERT_TRUE(saveWindowPlace(path, place));
    plat::sdl::WindowPlace back;
    ASSERT_TRUE(loadWindowPlace(path, back));
    EXPECT_EQ(back.position, place.position);
    EXPECT_EQ(back.size, place.size);
    EXPECT_TRUE(back.fullscreen);

    for (const char* damaged :
        { "{", "[]", R"({"x": 1, "y": 2, "width": 0, "height": 5, "fullscreen": false})",
            R"({"x": 1, "y": 2, "width": 300, "height": 500})",
            R"({"x": 1e30, "y": 2, "width": 300, "height": 500, "fullscreen": false})" }) {
        std::ofstream(path) << damaged;
        plat::sdl::WindowPlace none;
        EXPECT_FALSE(loadWindowPlace(path, none)) << damaged;
    }
}

} // namespace
