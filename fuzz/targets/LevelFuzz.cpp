// The level loader with path sampling: any level file builds a playfield or is refused,
// through the same door the game opens a level by; and the same bytes as a player's own
// level file, checked by the level rules and, when they pass, played.
#include "level/CustomLevel.h"
#include "level/LevelResManager.h"
#include "playfield/Map.h"

#include "platform/backend/headless/HeadlessHarness.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string levelRoot()
{
    static std::string root = [] {
        std::string dir = (std::filesystem::temp_directory_path() / "glimmora-fuzz-level-XXXXXX").string();
        if (!mkdtemp(dir.data())) {
            std::abort();
        }
        std::filesystem::create_directories(dir + "/all_test_level/lv1");
        // The background a player's level names (its bytes are no image; the level
        // plays on without it).
        if (FILE* picture = std::fopen((dir + "/all_test_level/lv1/game_bg.jpg").c_str(), "wb")) {
            std::fclose(picture);
        }
        return dir;
    }();
    return root;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string root = levelRoot();
    if (FILE* file = std::fopen((root + "/all_test_level/lv1/test_1.json").c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    plat::HeadlessHarness harness;
    plat::setLogToStderr(false);
    plat::FileUtils::getInstance()->setResourceRoot(root);
    if (Map* map = Map::create(1)) {
        map->retain();
        map->release();
    }
    LevelResManager::shareLevelResManager()->removeLevelRes();

    std::string error;
    std::unique_ptr<CustomLevel> custom = CustomLevel::fromText(
        "fuzz.json", std::string(reinterpret_cast<const char*>(data), size), error);
    if (custom) {
        CustomLevel::setCurrent(std::move(custom));
        if (Map* map = Map::create(CustomLevel::kLevel)) {
            map->retain();
            map->release();
        }
        LevelResManager::shareLevelResManager()->removeLevelRes();
        CustomLevel::setCurrent(nullptr);
    }
    return 0;
}
