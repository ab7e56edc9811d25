// The level loader with path sampling: any level file builds a playfield or is refused,
// through the same door the game opens a level by; the same bytes as a player's own
// level file, checked by the level rules and, when they pass, played; and whatever the
// reader takes, written again as the editor saves a level (levels::toJson), which must
// read back as the same level: a level saved once is saved the same ever after. The seeds
// named "editor-" are files in that form, with covers, several paths, each shooter kind
// and goals of each sort.
#include "level/CustomLevel.h"
#include "level/LevelModel.h"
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

    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    levels::Level read;
    if (levels::fromJson(text, read, error)) {
        const std::string saved = levels::toJson(read);
        levels::Level again;
        if (!levels::fromJson(saved, again, error)) {
            std::fprintf(stderr, "a level read cannot be read once saved: %s\n%s", error.c_str(), saved.c_str());
            std::abort();
        }
        if (levels::toJson(again) != saved) {
            std::fprintf(stderr, "a saved level saves differently again:\n%s", saved.c_str());
            std::abort();
        }
    }
    std::unique_ptr<CustomLevel> custom = CustomLevel::fromText("fuzz.json", text, error);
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
