/*
 * Checks how the desktop program reads its command line, its environment and its input scripts.
 * The option tests send argument lists through the parse helper into parseOptions and compare the
 * filled LaunchOptions, or expect a refusal with a reason. The log level and the language are
 * tested as choices between several sources, and the script tests feed text to parseInputScript
 * and look at the events or at the line number in the error. Most cases sit in tables, so a new
 * rule usually needs one more row.
 */
#include "InputScript.h"
#include "Options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts the program's name in front, as parseOptions gets it from main, so a test lists only what
// follows it. Unlike main's argv the array has no null pointer at its end: argc alone bounds it.
// Options are filled in place, so each command line needs a fresh object.
bool parse(std::vector<const char*> args, LaunchOptions& options, std::string& error)
{
    args.insert(args.begin(), "glimmora");
    return parseOptions(static_cast<int>(args.size()), args.data(), options, error);
}

TEST(Options, EveryOptionIsRead)
{
    LaunchOptions o;
    std::string error;
    // ASSERT, not EXPECT: after a refusal the fields below would say nothing.
    ASSERT_TRUE(parse({ "--level", "7", "--lang", "zh", "--data-dir", "/tmp/d", "--seed", "42", "--mute",
                          "--fullscreen", "--headless", "--frames", "300", "--screenshot", "a.png", "--script",
                          "s.txt", "--dump", "d.json", "--scale", "2", "--no-aim-guide", "--stats",
                          "frames.txt" },
        o, error))
        << error;
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.language, "zh");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.seed, 42);
    EXPECT_TRUE(o.mute && o.fullscreen && o.headless);
    EXPECT_EQ(o.frames, 300);
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.dump, "d.json");
    EXPECT_EQ(o.scale, 2);
    EXPECT_FALSE(o.aimGuide);
    // The default is checked as well, to show that --no-aim-guide is what turned the guide off
    // above.
    EXPECT_TRUE(LaunchOptions().aimGuide);
    EXPECT_EQ(o.stats, "frames.txt");
    // A second command line, because --level-file is refused together with the --level used above.
    LaunchOptions own;
    ASSERT_TRUE(parse({ "--level-file", "mine.json", "--autoplay", "--headless" }, own, error)) << error;
    EXPECT_EQ(own.levelFile, "mine.json");
    EXPECT_NE(usageText().find("--dump FILE"), std::string::npos);
    EXPECT_NE(usageText().find("--stats FILE"), std::string::npos);
}

TEST(Options, BadCommandLinesAreRefusedWithAReason)
{
    // Each row breaks one rule. Levels 0 and 101 lie just outside 1 to 100. "7x", " 5" and "+5"
    // are values that strtol or atoi would read as numbers, so plain digits are required.
    // --headless alone is refused although it is accepted with --frames above, and an option at
    // the end of the line lacks its value.
    const std::vector<std::vector<const char*>> cases = {
        { "--bogus" },
        { "--level" },
        { "--level", "0" },
        { "--level", "101" },
        { "--level", "7x" },
        { "--level", " 5" },
        { "--level", "+5" },
        { "--frames", " 60" },
        { "--lang", "fr" },
        { "--seed", "-1" },
        { "--frames", "0" },
        { "--headless" },
        { "--dump", "" },
        { "--scale", "0" },
        { "--scale", "5" },
        { "--stats" },
        { "--log-level" },
        { "--log-level", "loud" },
        { "--level-file" },
        { "--level-file", "" },
        // One level file is one level: it does not go with another level or a batch of
        // them, nor with a campaign through ours.
        { "--level-file", "mine.json", "--level", "3" },
        { "--level-file", "mine.json", "--report", "r.json", "--levels", "1-3" },
        { "--level-file", "mine.json", "--campaign", "c.json" },
        { "--level-file", "mine.json", "--autoplay-levels", "1-3" },
    };
    for (const auto& args : cases) {
        LaunchOptions o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error)) << args[0];
        // A refusal without a message would leave the player guessing, so the reason is required
        // along with the false.
        EXPECT_NE(error.find("glimmora: "), std::string::npos) << args[0];
    }
}

TEST(Options, TheAutoplayersOptionsAreRead)
{
    LaunchOptions o;
    std::string error;
    // Neither --headless nor --mute is given here: the report has to switch them on itself, along
    // with autoplay. The range "3-12" is split into its two ends, and the skills keep the order of
    // the list.
    ASSERT_TRUE(parse({ "--report", "r.json", "--levels", "3-12", "--seeds", "4", "--skill", "1,3,5" }, o, error))
        << error;
    EXPECT_EQ(o.report, "r.json");
    EXPECT_EQ(o.levelsFrom, 3);
    EXPECT_EQ(o.levelsTo, 12);
    EXPECT_EQ(o.seeds, 4);
    EXPECT_EQ(o.skills, (std::vector<int> { 1, 3, 5 }));
    // A report is the autoplayer's, headless and silent, and needs no frame count.
    EXPECT_TRUE(o.autoplay && o.headless && o.mute);

    // Autoplay without a report is meant to be watched, so the window stays. It takes one skill;
    // "1,3" with plain --autoplay is among the refused lines below.
    LaunchOptions watched;
    ASSERT_TRUE(parse({ "--autoplay", "--skill", "2", "--level", "9", "--record", "run.txt" }, watched, error))
        << error;
    EXPECT_EQ(watched.skills, (std::vector<int> { 2 }));
    EXPECT_FALSE(watched.headless);
    EXPECT_EQ(watched.record, "run.txt");

    // A campaign too; a report's props are a fresh folder's stock unless asked.
    EXPECT_EQ(o.props, "stock");
    LaunchOptions campaign;
    // --attempts belongs to a campaign: the same option with --report is refused below.
    ASSERT_TRUE(parse({ "--campaign", "c.json", "--seeds", "20", "--seed", "1001", "--skill", "1,3,5", "--attempts",
                          "3", "--props", "none" },
        campaign, error))
        << error;
    EXPECT_EQ(campaign.campaign, "c.json");
    EXPECT_EQ(campaign.attempts, 3);
    EXPECT_EQ(campaign.props, "none");
    EXPECT_TRUE(campaign.autoplay && campaign.headless && campaign.mute);

    // A report of a level file: its seeds and skills.
    LaunchOptions file;
    // --seeds is accepted here because of the report; without one it is refused, as the lone
    // "--seeds" row below shows.
    ASSERT_TRUE(parse({ "--report", "r.json", "--level-file", "mine.json", "--seeds", "20", "--seed", "1001",
                          "--skill", "1,3,5" },
        file, error))
        << error;
    EXPECT_EQ(file.levelFile, "mine.json");
    EXPECT_EQ(file.seeds, 20);

    // A chain of levels is the autoplayer's.
    LaunchOptions chain;
    // --headless passes without --frames here, since the chain is played by the autoplayer and
    // autoplay is switched on without being asked for.
    ASSERT_TRUE(parse({ "--headless", "--autoplay-levels", "4-7" }, chain, error)) << error;
    EXPECT_EQ(chain.chainFrom, 4);
    EXPECT_EQ(chain.chainTo, 7);
    EXPECT_TRUE(chain.autoplay);

    // Values out of range, ranges that run backwards, options without the mode they belong to, and
    // pairs of modes that exclude each other. Every row needs at least two words, because the
    // failure message prints args[1].
    const std::vector<std::vector<const char*>> refused = {
        { "--skill", "6" },
        { "--skill", "1,,3" },
        { "--autoplay", "--skill", "1,3" },
        { "--levels", "12-3", "--report", "r.json" },
        { "--levels", "0-3", "--report", "r.json" },
        { "--seeds", "4" },
        { "--replay", "run.txt", "--autoplay" },
        { "--autoplay", "--script", "s.txt" },
        { "--autoplay-levels", "7-4" },
        { "--autoplay-levels", "1-101" },
        { "--autoplay-levels", "1-3", "--level", "2" },
        { "--autoplay-levels", "1-3", "--report", "r.json" },
        { "--autoplay-levels", "1-3", "--campaign", "c.json" },
        { "--report", "r.json", "--campaign", "c.json" },
        { "--report", "r.json", "--attempts", "3" },
        { "--campaign", "c.json", "--attempts", "0" },
        { "--report", "r.json", "--props", "some" },
        { "--campaign", "c.json", "--one-process" },
    };
    for (const auto& args : refused) {
        LaunchOptions bad;
        EXPECT_FALSE(parse(args, bad, error)) << args[0] << " " << args[1];
        EXPECT_NE(error.find("glimmora: "), std::string::npos) << error;
    }
}

// --log-level first, then the environment, then info; a level the environment misnames is
// said and left out.
TEST(Options, TheLogLevelComesFromTheOptionOrTheEnvironment)
{
    // environment is the variable's value: a null pointer when it is not set, "" when it is set
    // but empty. Both mean info, without a warning.
    struct Case {
        std::vector<const char*> args;
        const char* environment;
        plat::Priority expected;
        bool warned;
    } cases[] = {
        { {}, nullptr, plat::Priority::Info, false },
        { {}, "", plat::Priority::Info, false },
        { {}, "debug", plat::Priority::Debug, false },
        { {}, "error", plat::Priority::Error, false },
        { { "--log-level", "warn" }, "debug", plat::Priority::Warn, false },
        { { "--log-level", "debug" }, nullptr, plat::Priority::Debug, false },
        { {}, "loud", plat::Priority::Info, true },
        { { "--log-level", "info" }, "loud", plat::Priority::Info, false },
    };
    for (const Case& c : cases) {
        LaunchOptions o;
        std::string error;
        ASSERT_TRUE(parse(c.args, o, error)) << error;
        std::string warning;
        // The value is passed as an argument, so the test need not touch the real environment. In
        // the last row the option decides, so the misnamed "loud" is not even warned about.
        EXPECT_EQ(logLevelFor(o, c.environment, warning), c.expected) << (c.environment ? c.environment : "none");
        EXPECT_EQ(!warning.empty(), c.warned) << warning;
    }
    EXPECT_NE(usageText().find("--log-level L"), std::string::npos);
}

TEST(Options, TheLocalePicksTheLanguage)
{
    // A null pointer means that the variable is not set. The rows show the order LC_ALL,
    // LC_MESSAGES, LANG: an English LC_ALL beats a Chinese LANG, and a Chinese LC_MESSAGES beats
    // an English LANG. French has no translation here and falls back to English.
    struct Case {
        const char* all;
        const char* messages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        { nullptr, nullptr, "zh_CN.UTF-8", "zh" },
        { nullptr, nullptr, "fr_FR.UTF-8", "en" },
        { "en_US.UTF-8", nullptr, "zh_CN.UTF-8", "en" },
        { nullptr, "zh_TW", "en_GB", "zh" },
        { nullptr, nullptr, nullptr, "en" },
    };
    for (const Case& c : cases) {
        // All three are set or removed in every row, or a value of the row before, or of the
        // machine the test runs on, would decide. Only the first entry names std::pair; the type
        // of the list is deduced from it. The last row leaves all three unset for the tests that
        // follow in this process.
        for (auto [name, value] : { std::pair { "LC_ALL", c.all }, { "LC_MESSAGES", c.messages }, { "LANG", c.lang } }) {
            if (value) {
                setenv(name, value, 1);
            } else {
                unsetenv(name);
            }
        }
        EXPECT_EQ(languageFromEnvironment(), c.expected) << (c.lang ? c.lang : "none");
    }
}

TEST(InputScript, EventsAreReadInFrameOrder)
{
    std::vector<ScriptEvent> events;
    std::string error;
    // Six lines give four events: the comment line and the empty one are skipped, and the text
    // after # is cut off. Frame 10 stands after a line of frame 30 and must come out first, while
    // the two events of frame 30 keep their order, or a touch would end before it began.
    ASSERT_TRUE(parseInputScript("# open the level table\n"
                                 "30 touch-begin 240 490\n"
                                 "10 back   # a comment\n"
                                 "\n"
                                 "30 touch-end 240.5 490\n"
                                 "90 close\n",
        events, error))
        << error;
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].frame, 10);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::Back);
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::TouchBegin);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::TouchEnd);
    EXPECT_FLOAT_EQ(events[2].location.x, 240.5f);
    EXPECT_EQ(events[3].kind, ScriptEvent::Kind::Close);
}

TEST(InputScript, TheDesktopMouseAndKeysHaveLinesOfTheirOwn)
{
    std::vector<ScriptEvent> events;
    std::string error;
    // The wheel's third number is its notches, with sign and fraction; a key is kept by its name.
    ASSERT_TRUE(
        parseInputScript("1 pointer-move 10 20\n2 right-click 30 40\n3 wheel 50 60 -2.5\n4 key space\n"
                         "5 key p\n",
            events, error))
        << error;
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].kind, ScriptEvent::Kind::PointerMove);
    EXPECT_EQ(events[0].location, plat::Point(10, 20));
    EXPECT_EQ(events[1].kind, ScriptEvent::Kind::RightClick);
    EXPECT_EQ(events[2].kind, ScriptEvent::Kind::Wheel);
    EXPECT_FLOAT_EQ(events[2].notches, -2.5f);
    EXPECT_EQ(events[3].key, "space");
    EXPECT_EQ(events[4].key, "p");
    // A wheel without notches or with zero of them, a key that is missing or not known, a click
    // without a point, and a word too many.
    for (const char* bad : { "1 wheel 5 5\n", "1 wheel 5 5 0\n", "1 key\n", "1 key q\n", "1 right-click\n",
             "1 key p extra\n" }) {
        EXPECT_FALSE(parseInputScript(bad, events, error)) << bad;
        EXPECT_EQ(error.rfind("script line 1:", 0), 0u) << error;
    }
}

TEST(InputScript, AMalformedLineIsNamedByItsNumber)
{
    // Lines are counted from 1. 4294967306 is 2^32 + 10 and would become frame 10 in 32 bits;
    // 2147483648 is one more than the largest 32-bit int; the row of nines does not fit in 64 bits
    // either.
    const std::pair<const char*, const char*> cases[] = {
        { "10 back\nten back\n", "script line 2:" },
        { "10 touch-begin 5\n", "script line 1:" },
        { "1 back\n2 jump\n", "script line 2:" },
        { "1 back extra\n", "script line 1:" },
        { "-4 back\n", "script line 1:" },
        { "7\n", "script line 1:" },
        // Beyond the last frame a run can reach: it would wrap round to an early one.
        { "4294967306 close\n", "script line 1:" },
        { "1 back\n2147483648 back\n", "script line 2:" },
        { "99999999999999999999 back\n", "script line 1:" },
        { "+5 back\n", "script line 1:" },
    };
    for (const auto& [text, prefix] : cases) {
        std::vector<ScriptEvent> events;
        std::string error;
        EXPECT_FALSE(parseInputScript(text, events, error)) << text;
        EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
        // Also where the first line was good, as in "1 back" followed by "2 jump": a script is
        // taken whole or not at all.
        EXPECT_TRUE(events.empty());
    }
}

} // namespace
