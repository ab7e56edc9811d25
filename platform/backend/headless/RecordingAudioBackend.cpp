/*
 * Appends a line of text to one list for each playback, loading or volume call, so the list keeps
 * the order in which calls came. Beside it, the music calls maintain the last path and a playing
 * flag, which clearing the list leaves alone. Asking for an effect's length is not recorded.
 */
#include "platform/backend/headless/RecordingAudioBackend.h"

#include <cstdio>

namespace plat {

namespace {

// Two fixed decimals keep the lines predictable: 0.5 reads "0.50", and 0.501 reads the same.
std::string volumeText(float volume)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(volume));
    return text;
}

} // namespace

void RecordingAudioBackend::preloadMusic(const std::string& path)
{
    mCalls.push_back("preloadMusic " + path);
}

void RecordingAudioBackend::playMusic(const std::string& path, bool loop)
{
    mCalls.push_back("playMusic " + path + " loop=" + (loop ? "1" : "0"));
    mMusic = path;
    mMusicPlaying = true;
}

void RecordingAudioBackend::stopMusic()
{
    mCalls.push_back("stopMusic");
    // The path stays, so a resume after a stop counts as playing again.
    mMusicPlaying = false;
}

void RecordingAudioBackend::pauseMusic()
{
    mCalls.push_back("pauseMusic");
    mMusicPlaying = false;
}

void RecordingAudioBackend::resumeMusic()
{
    mCalls.push_back("resumeMusic");
    // Before any music has been played the path is empty, and resuming leaves the flag false.
    mMusicPlaying = !mMusic.empty();
}

void RecordingAudioBackend::setMusicVolume(float volume)
{
    mCalls.push_back("setMusicVolume " + volumeText(volume));
}

void RecordingAudioBackend::preloadEffect(const std::string& path)
{
    mCalls.push_back("preloadEffect " + path);
}

void RecordingAudioBackend::unloadEffect(const std::string& path)
{
    mCalls.push_back("unloadEffect " + path);
}

void RecordingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop)
{
    mCalls.push_back("playEffect " + std::to_string(id) + " " + path + " loop=" + (loop ? "1" : "0"));
}

void RecordingAudioBackend::stopEffect(unsigned id)
{
    mCalls.push_back("stopEffect " + std::to_string(id));
}

void RecordingAudioBackend::stopAllEffects()
{
    mCalls.push_back("stopAllEffects");
}

void RecordingAudioBackend::setEffectsVolume(float volume)
{
    mCalls.push_back("setEffectsVolume " + volumeText(volume));
}

double RecordingAudioBackend::effectSeconds(const std::string& path)
{
    // A lookup with find adds no entry for an unknown path.
    auto it = mEffectSeconds.find(path);
    return it == mEffectSeconds.end() ? 0.0 : it->second;
}

std::size_t RecordingAudioBackend::count(const std::string& prefix) const
{
    std::size_t n = 0;
    for (const std::string& call : mCalls) {
        // Searching back from position 0 can match only at the start. The prefix "playEffect 3"
        // also counts "playEffect 30 ...", so end it with a space to pick one id.
        n += call.rfind(prefix, 0) == 0 ? 1 : 0;
    }
    return n;
}

} // namespace plat
