/*
 * Keeps one draft and a test-play flag in a function-local static, so both outlast a change of
 * scene. Starting or ending a session clears the flag, which counts only while a draft is open.
 */
#include "app/EditorSession.h"

namespace {

struct Open {
    std::shared_ptr<LevelDraft> draft;
    bool testPlaying = false;
};

Open& open()
{
    static Open session;
    return session;
}

} // namespace

std::shared_ptr<LevelDraft> EditorSession::draft()
{
    return open().draft;
}

void EditorSession::start(std::shared_ptr<LevelDraft> draft)
{
    open().draft = std::move(draft);
    open().testPlaying = false;
}

void EditorSession::end()
{
    open().draft.reset();
    open().testPlaying = false;
}

bool EditorSession::testPlaying()
{
    return open().testPlaying && open().draft != nullptr;
}

void EditorSession::setTestPlaying(bool testPlaying)
{
    open().testPlaying = testPlaying;
}
