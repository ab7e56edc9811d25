#pragma once

#include "level/LevelDraft.h"

#include <memory>

// The level open in the editor, kept while the editor's screen is gone: a test play
// builds the game's scene in its place, and the way back from that play finds the draft
// as it was, its undo steps with it. One at a time; the editor ends it when the player
// leaves it.
class EditorSession {
public:
    // The draft open, or null. The editor's screen holds it too, so it outlives a
    // session that its own Back button ends.
    static std::shared_ptr<LevelDraft> draft();
    static void start(std::shared_ptr<LevelDraft> draft);
    static void end();

    // Whether the level in play is the draft's, played from the editor: its pause and
    // result screens lead back to the editor.
    static bool testPlaying();
    static void setTestPlaying(bool testPlaying);
};
