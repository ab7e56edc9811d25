/*
 * Plays music and effects by file name: each preload or play call turns the name into a full path,
 * checks that the file exists and hands the path to the current backend, while stop, pause and
 * resume go straight through. Besides the backend, the engine keeps only the two volumes and the
 * next effect id, so a backend can be swapped at run time. The single instance is made on first
 * use, and made anew if asked for after destroyInstance().
 */
#include "platform/core/AudioEngine.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace plat {

namespace {
AudioEngine* gAudioEngine = nullptr;
} // namespace

AudioEngine* AudioEngine::getInstance()
{
    if (!gAudioEngine) {
        gAudioEngine = new AudioEngine;
    }
    return gAudioEngine;
}

void AudioEngine::destroyInstance()
{
    delete gAudioEngine;
    gAudioEngine = nullptr;
}

AudioEngine::AudioEngine()
    : mBackend(std::make_shared<SilentAudioBackend>())
{
}

void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend)
{
    mBackend = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
    // A new backend knows nothing of volumes set earlier, so both are sent again.
    mBackend->setMusicVolume(mMusicVolume);
    mBackend->setEffectsVolume(mEffectsVolume);
}

std::string AudioEngine::resolve(const std::string& file) const
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    // A path to a file that does not exist counts as not found, so callers need only test for
    // empty.
    if (!full.empty() && !files->isFileExist(full)) {
        full.clear();
    }
    if (full.empty()) {
        log(Priority::Warn, "AudioEngine: cannot find %s", file.c_str());
    }
    return full;
}

void AudioEngine::preloadBackgroundMusic(const std::string& file)
{
    if (std::string full = resolve(file); !full.empty()) {
        mBackend->preloadMusic(full);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& file, bool loop)
{
    if (std::string full = resolve(file); !full.empty()) {
        mBackend->playMusic(full, loop);
    }
}

void AudioEngine::stopBackgroundMusic(bool)
{
    mBackend->stopMusic();
}

void AudioEngine::pauseBackgroundMusic()
{
    mBackend->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic()
{
    mBackend->resumeMusic();
}

bool AudioEngine::isBackgroundMusicPlaying() const
{
    return mBackend->isMusicPlaying();
}

void AudioEngine::setBackgroundMusicVolume(float volume)
{
    mMusicVolume = std::clamp(volume, 0.0f, 1.0f);
    mBackend->setMusicVolume(mMusicVolume);
}

void AudioEngine::preloadEffect(const std::string& file)
{
    if (std::string full = resolve(file); !full.empty()) {
        mBackend->preloadEffect(full);
    }
}

void AudioEngine::unloadEffect(const std::string& file)
{
    // Bypasses resolve(), so there is no existence check or warning here.
    if (std::string full = FileUtils::getInstance()->fullPathForFilename(file); !full.empty()) {
        mBackend->unloadEffect(full);
    }
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop)
{
    // The id is used up even when the file is missing. When the counter wraps round to 0 it moves
    // on to 1, which keeps 0 from being handed out.
    unsigned id = mNextEffectId++;
    if (mNextEffectId == 0) {
        mNextEffectId = 1;
    }
    if (std::string full = resolve(file); !full.empty()) {
        mBackend->playEffect(id, full, loop);
    }
    return id;
}

void AudioEngine::stopEffect(unsigned id)
{
    mBackend->stopEffect(id);
}

void AudioEngine::stopAllEffects()
{
    mBackend->stopAllEffects();
}

void AudioEngine::setEffectsVolume(float volume)
{
    mEffectsVolume = std::clamp(volume, 0.0f, 1.0f);
    mBackend->setEffectsVolume(mEffectsVolume);
}

} // namespace plat
