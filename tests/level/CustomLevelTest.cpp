// A level file of the player's own is read as ours are and held to the same rules, and a
// damaged or hostile one is turned away with words that say what is wrong and where,
// before it costs more than a real level does.
#include "level/CustomLevel.h"
#include "level/LevelModel.h"

#include "platform/core/FileUtils.h"

#include <gtest/gtest.h>
#include <json/json.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

// Path from the resource root. ourLevelOne writes it into the level and the first test expects the
// same text back in file().background, so the two stay in step through this one name.
constexpr const char* kBackground = "all_test_level/lv1/game_bg.jpg";

class CustomLevelTest : public ::testing::Test {
protected:
    // GLIMMORA_RESOURCES has to be set before the tests run. ourLevelOne builds a std::string from
    // the same variable, and a std::string cannot be made from a null pointer.
    void SetUp() override { plat::FileUtils::getInstance()->setResourceRoot(std::getenv("GLIMMORA_RESOURCES")); }

    // Level 1 of ours as a player would share it: its background named from the
    // resource folder.
    static Json::Value ourLevelOne()
    {
        std::ifstream in(std::string(std::getenv("GLIMMORA_RESOURCES")) + "/all_test_level/lv1/test_1.json");
        Json::Value level;
        Json::CharReaderBuilder reader;
        std::string error;
        // EXPECT and not ASSERT, because gtest's ASSERT returns void and this function returns a
        // value. A failed read is reported with the parser's words and the test carries on with
        // whatever level holds.
        EXPECT_TRUE(Json::parseFromStream(reader, in, &level, &error)) << error;
        level["game_bg"] = kBackground;
        return level;
    }

    // The same value gives the same text each time, which is what lets a test compare or hash the
    // result.
    static std::string text(const Json::Value& level) { return Json::writeString(Json::StreamWriterBuilder(), level); }
};

TEST_F(CustomLevelTest, OurLevelSharedAsOneFilePlaysAndIsKeyedByItsBytes)
{
    const std::string bytes = text(ourLevelOne());
    std::string error;
    // The path only supplies a name here, as the text comes from bytes. The level's name is the
    // file name without its folder and .json.
    std::unique_ptr<CustomLevel> level = CustomLevel::fromText("/somewhere/My Level.json", bytes, error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->name(), "My Level");
    EXPECT_EQ(level->file().background, kBackground);
    ASSERT_EQ(level->file().paths.size(), 1u);
    // The key comes from the text exactly as handed in, not from the parsed level, so a change of
    // layout alone changes it too.
    EXPECT_EQ(level->key(), CustomLevel::hashKey(bytes));
    EXPECT_EQ(level->key().size(), 16u);
    // One byte more is another level, with records of its own.
    EXPECT_NE(CustomLevel::hashKey(bytes + " "), level->key());
}

TEST_F(CustomLevelTest, ABadOrHostileFileIsRefusedInWordsThatSayWhere)
{
    // The file is a function so that its text is built when the loop reaches the case. The words
    // in said must turn up somewhere in the error, and what names the case when a check fails.
    struct Case {
        const char* what;
        std::function<std::string()> file;
        const char* said;
    };
    // The returned lambda holds change by value, since it runs long after this call has ended. It
    // reads level 1 afresh on each run, so the damage done for one case cannot reach the next.
    auto changed = [](std::function<void(Json::Value&)> change) {
        return [change] {
            Json::Value level = ourLevelOne();
            change(level);
            return text(level);
        };
    };
    const Case cases[] = {
        { "empty", [] { return std::string(); }, "" },
        { "broken JSON", [] { return std::string("{\n  \"points\": [\n"); }, "Line 3" },
        { "not an object", [] { return std::string("[1, 2, 3]"); }, "not a JSON object" },
        { "nested a hundred thousand deep", [] { return std::string(100000, '[') + std::string(100000, ']'); }, "" },
        { "huge coordinates", changed([](Json::Value& l) { l["points"][0][1]["x"] = 1e30; }),
            "\"points\"[0][1] \"x\" is 1e+30" },
        { "a shooter far away", changed([](Json::Value& l) { l["batterys"][0]["y"] = -1e9; }),
            "\"batterys\"[0] \"y\"" },
        // A turn no float holds would be saved again as "inf", which no reader takes.
        { "a shooter turned beyond any float", changed([](Json::Value& l) { l["batterys"][0]["rotation"] = 1e39; }),
            "\"batterys\"[0] \"rotation\" is 1e+39" },
        { "a shooter off the canvas", changed([](Json::Value& l) { l["batterys"][0]["x"] = 900; }),
            "shooter place (900, " },
        { "a thousand control points", changed([](Json::Value& l) {
             // A reference, so the points are added to the level itself and not to a copy. The
             // last point is repeated until the path has exactly 1000 entries, the count the
             // message must give.
             Json::Value& path = l["points"][0];
             while (path.size() < 1000) {
                 path.append(path[path.size() - 1]);
             }
         }),
            "\"points\"[0] holds 1000 entries" },
        { "nine paths", changed([](Json::Value& l) {
             // Level 1 has one path, so eight copies make nine, one over the limit. The
             // startzorders list grows with them to keep an entry for each path, leaving the
             // number of paths as the thing refused.
             for (int i = 0; i < 8; ++i) {
                 l["points"].append(l["points"][0]);
                 l["startzorders"].append(l["startzorders"][0]);
             }
         }),
            "holds 9 paths, more than 8" },
        { "a path that zigzags across two canvases 999 times", changed([](Json::Value& l) {
             // Points alternate between (-900, -1700) and (1400, 2500). One leg is 2300 across and
             // 4200 down, about 4788 long, and 998 legs come to some 4.78 million units. The
             // expected words are about that span, so neither the number of points nor a single
             // coordinate may be what stops the file first.
             Json::Value path(Json::arrayValue);
             for (int i = 0; i < 999; ++i) {
                 Json::Value point;
                 point["x"] = i % 2 ? 1400 : -900;
                 point["y"] = i % 2 ? 2500 : -1700;
                 path.append(point);
             }
             l["points"][0] = path;
         }),
            "the paths' control points span" },
        { "a ball count of a billion", changed([](Json::Value& l) { l["total_ball_count"] = 1000000000; }),
            "\"total_ball_count\" is 1e+09" },
        { "points of the wrong type", changed([](Json::Value& l) { l["points"] = "a path"; }), "no path" },
        // Text where a number belongs reads as 0: the path shrinks to a line up the left edge.
        { "coordinates written as text", changed([](Json::Value& l) {
             // Only x is turned into text. Each y keeps its number, which is why a line is left
             // and not a single spot.
             for (Json::Value& point : l["points"][0]) {
                 point["x"] = "100";
             }
         }),
            "(12 s at least)" },
        { "a path off the canvas", changed([](Json::Value& l) { l["points"][0][5]["x"] = 900; }),
            "leaves the playfield" },
        { "no room for the shooter", changed([](Json::Value& l) {
             // The place is taken from the path's own control point 10, so the case does not
             // depend on where level 1 happens to run.
             l["batterys"][0]["x"] = l["points"][0][10]["x"];
             l["batterys"][0]["y"] = l["points"][0][10]["y"];
         }),
            "is too close to the shooter" },
        { "too little time before the hole", changed([](Json::Value& l) { l["init_ball_count"] = 60; }),
            "from the roll-in to its end point (12 s at least)" },
        { "no room for the roll-in", changed([](Json::Value& l) { l["init_ball_count"] = 400; }),
            "too short for the roll-in of 400 balls" },
        { "uneven sampling", changed([](Json::Value& l) {
             // A segment folded back on itself: its samples bunch at the fold.
             Json::Value& path = l["points"][0];
             // Point 3 becomes a copy of point 5, so the path goes out to point 4 and straight
             // back to where it came from. Point 4 itself is only nudged by 0.001.
             path[4]["x"] = path[4]["x"].asDouble() + 0.001;
             path[3] = path[5];
         }),
            "from the one before" },
        { "three goals", changed([](Json::Value& l) {
             // Level 1 brings one goal under another key, and these two make three.
             l["task"]["1"] = 60;
             l["task"]["2"] = 10;
         }),
            "3 goals" },
        { "a background the game does not have", changed([](Json::Value& l) { l["game_bg"] = "mine.png"; }),
            "\"game_bg\" \"mine.png\" is none of the game's pictures" },
    };
    // The checks are EXPECTs, so one failing case does not hide the ones after it.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(CustomLevel::fromText("/tmp/level.json", c.file(), error)) << c.what;
        // rfind with position 0 matches only at the start, so this is a test for a prefix. The
        // message opens with the bare file name, without /tmp/, and the size check below asks for
        // words after it.
        EXPECT_EQ(error.rfind("level.json: ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.said), std::string::npos) << c.what << ": " << error;
        EXPECT_GT(error.size(), std::string("level.json: ").size()) << c.what;
    }
}

TEST_F(CustomLevelTest, AFileLargerThanAnyLevelIsRefusedUnread)
{
    // A 2 GB file that takes no room: refused by its size, before anything is allocated.
    char name[] = "/tmp/glimmora-custom-XXXXXX";
    // mkstemp writes the real name over the X's, so name has to be a writable array. It returns -1
    // on failure.
    const int fd = mkstemp(name);
    ASSERT_GE(fd, 0);
    // 2LL, because 2 << 30 is 2147483648, one more than a 32-bit int can hold.
    ASSERT_EQ(ftruncate(fd, 2LL << 30), 0);
    close(fd);
    std::string error;
    EXPECT_FALSE(CustomLevel::load(name, error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
    // No file has this name, so load must fail again and put the missing name into error in place
    // of the message about size.
    EXPECT_FALSE(CustomLevel::load(std::string(name) + ".missing", error));
    EXPECT_NE(error.find(".missing"), std::string::npos) << error;
    std::remove(name);
}

} // namespace

TEST_F(CustomLevelTest, APlayersLevelGoesByTheLevelOfOursItPlaysLike)
{
    Json::Value like = ourLevelOne();
    like["like_level"] = 40;
    std::string error;
    for (const auto& [file, playedAs] : { std::pair { ourLevelOne(), 1 }, std::pair { like, 40 } }) {
        std::unique_ptr<CustomLevel> level = CustomLevel::fromText("mine.json", text(file), error);
        ASSERT_TRUE(level) << error;
        // The level in play is shared by the whole process and setCurrent takes ownership of it.
        // playedAs(kLevel) answers from it: 1 for the file that names no like_level, 40 for the
        // other.
        CustomLevel::setCurrent(std::move(level));
        EXPECT_EQ(CustomLevel::playedAs(CustomLevel::kLevel), playedAs);
        // Ours go by their own number, whatever is in play.
        EXPECT_EQ(CustomLevel::playedAs(7), 7);
    }
    // With no level in play kLevel counts as 1. This also keeps the last level of the loop from
    // staying current for later tests.
    CustomLevel::setCurrent(nullptr);
    EXPECT_EQ(CustomLevel::playedAs(CustomLevel::kLevel), 1);

    // The level writer keeps it, and writes nothing for a level that names none.
    levels::Level model;
    ASSERT_TRUE(levels::fromJson(text(like), model, error)) << error;
    EXPECT_EQ(model.likeLevel, 40);
    // Written, read and written again must give the same text, so nothing the writer puts out is
    // lost or altered by the reader.
    const std::string written = levels::toJson(model);
    levels::Level again;
    ASSERT_TRUE(levels::fromJson(written, again, error)) << error;
    EXPECT_EQ(levels::toJson(again), written);
    // 0 stands for no like level, and the writer then leaves the key out altogether.
    model.likeLevel = 0;
    EXPECT_EQ(levels::toJson(model).find("like_level"), std::string::npos);
    // The brace right after the number means that like_level is the last entry of the file.
    EXPECT_NE(written.find("\"like_level\": 40\n}"), std::string::npos) << written;
}
