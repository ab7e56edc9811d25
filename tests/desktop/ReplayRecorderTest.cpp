/*
 * Records a run of inputs to a file, then reads that file back twice, once for its header and once
 * as an input script. The two readers share nothing with the recorder but the path, so what they
 * return must come from the file.
 */
#include "InputScript.h"
#include "ReplayRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Input = plat::Director::DeliveredInput;
using Kind = plat::Director::InputKind;
using Phase = plat::Director::TouchPhase;

TEST(ReplayRecorder, WhatItWritesTheScriptReadsBack)
{
    const std::string path = std::string(std::getenv("GLIMMORA_DATA_DIR")) + "/recorded.txt";
    ReplayRecorder recorder;
    std::string error;
    ASSERT_TRUE(recorder.open(path, { "1.2.3", 77, 12 }, error)) << error;
    recorder.add(5, { Kind::Touch, Phase::Began, 0, { 100.25f, 412.125f } });
    recorder.add(5, { Kind::Touch, Phase::Moved, 0, { 0.1f, 853.9f } });
    recorder.add(6, { Kind::Touch, Phase::Ended, 0, { 0.1f, 853.9f } });
    // A cancelled touch yields no script event: nine inputs are added, but only eight come back.
    recorder.add(7, { Kind::Touch, Phase::Cancelled, 0, { 3, 3 } });
    recorder.add(8, { Kind::Key, Phase::Began, 0, {}, plat::Key::P });
    recorder.add(9, { Kind::Wheel, Phase::Began, 0, { 240, 300 }, plat::Key::Space, -1.5f });
    recorder.add(9, { Kind::Secondary, Phase::Began, 0, { 240, 420 } });
    recorder.add(10, { Kind::Hover, Phase::Began, 0, { 17, 18 } });
    recorder.add(11, { Kind::Back, Phase::Began, 0, {} });
    // The frame passed here returns as a ninth event, a Close at frame 12.
    ASSERT_TRUE(recorder.finish(12, error)) << error;

    ReplayRecorder::Header header;
    ASSERT_TRUE(ReplayRecorder::readHeader(path, header, error)) << error;
    EXPECT_EQ(header.version, "1.2.3");
    EXPECT_EQ(header.seed, 77);
    EXPECT_EQ(header.level, 12);

    std::vector<ScriptEvent> events;
    ASSERT_TRUE(loadInputScript(path, events, error)) << error;
    const std::vector<ScriptEvent::Kind> kinds { ScriptEvent::Kind::TouchBegin, ScriptEvent::Kind::TouchMove,
        ScriptEvent::Kind::TouchEnd, ScriptEvent::Kind::Key, ScriptEvent::Kind::Wheel, ScriptEvent::Kind::RightClick,
        ScriptEvent::Kind::PointerMove, ScriptEvent::Kind::Back, ScriptEvent::Kind::Close };
    // A shorter list must stop the test here, as the indexing below would run past its end.
    ASSERT_EQ(events.size(), kinds.size());
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        EXPECT_EQ(events[i].kind, kinds[i]) << "line " << i + 2;
    }
    // Points come back to the last bit, so a replay turns the shooter exactly as before.
    EXPECT_EQ(events[0].location.x, 100.25f);
    // Unlike 100.25, 0.1 has no exact binary form, so equality needs enough digits written, nine
    // at most for a float.
    EXPECT_EQ(events[1].location.x, 0.1f);
    EXPECT_EQ(events[1].location.y, 853.9f);
    EXPECT_EQ(events[3].key, "p");
    EXPECT_EQ(events[4].notches, -1.5f);
    EXPECT_EQ(events.back().frame, 12);
}

} // namespace
