/*
 * Asks mReady about a path and either passes the call straight to mDevice or notes it in the sets,
 * the waiting-music fields or mWaitingLoops. filesArrived() goes through those notes again and
 * hands over what has become readable, so it has to be called after files land. An empty
 * mWaitingMusic means that no music waits; pause, resume and the playing query choose between the
 * note and the device by it.
 */
#include "platform/core/WaitingAudioBackend.h"

#include <utility>

namespace plat {

WaitingAudioBackend::WaitingAudioBackend(
    std::shared_ptr<AudioBackend> device, std::function<bool(const std::string&)> ready)
    : mDevice(std::move(device))
    , mReady(std::move(ready))
{
}

// The member pointer lets one loop serve both sets; a path leaves its set as it is handed on, so
// it is preloaded once.
void WaitingAudioBackend::preloadArrived(
    std::set<std::string>& waiting, void (AudioBackend::*preload)(const std::string&))
{
    for (auto it = waiting.begin(); it != waiting.end();) {
        if (mReady(*it)) {
            (mDevice.get()->*preload)(*it);
            // erase() returns the next element; stepping on from the erased iterator would be
            // undefined.
            it = waiting.erase(it);
        } else {
            ++it;
        }
    }
}

void WaitingAudioBackend::filesArrived()
{
    preloadArrived(mMusicToPreload, &AudioBackend::preloadMusic);
    preloadArrived(mEffectsToPreload, &AudioBackend::preloadEffect);
    if (!mWaitingMusic.empty() && mReady(mWaitingMusic)) {
        // Emptied before the device plays, so that pause and resume reach the device from here on.
        std::string music = std::exchange(mWaitingMusic, {});
        mDevice->playMusic(music, mWaitingLoop);
        // A pause made during the wait is applied after the start, so a later resumeMusic() finds
        // music on the device to carry on with.
        if (mWaitingPaused) {
            mDevice->pauseMusic();
        }
    }
    for (auto it = mWaitingLoops.begin(); it != mWaitingLoops.end();) {
        if (mReady(it->second)) {
            mDevice->playEffect(it->first, it->second, true);
            it = mWaitingLoops.erase(it);
        } else {
            ++it;
        }
    }
}

void WaitingAudioBackend::preloadMusic(const std::string& path)
{
    if (mReady(path)) {
        mDevice->preloadMusic(path);
    } else {
        mMusicToPreload.insert(path);
    }
}

void WaitingAudioBackend::playMusic(const std::string& path, bool loop)
{
    if (mReady(path)) {
        // Otherwise the track that waited would replace this one when its file arrived.
        mWaitingMusic.clear();
        mDevice->playMusic(path, loop);
        return;
    }
    // What played before stops as it would for the new music.
    mDevice->stopMusic();
    // There is room for one track: a second request during the wait overwrites the first.
    mWaitingMusic = path;
    mWaitingLoop = loop;
    mWaitingPaused = false;
}

void WaitingAudioBackend::stopMusic()
{
    mWaitingMusic.clear();
    mDevice->stopMusic();
}

void WaitingAudioBackend::pauseMusic()
{
    if (!mWaitingMusic.empty()) {
        mWaitingPaused = true;
    } else {
        mDevice->pauseMusic();
    }
}

void WaitingAudioBackend::resumeMusic()
{
    if (!mWaitingMusic.empty()) {
        mWaitingPaused = false;
    } else {
        mDevice->resumeMusic();
    }
}

bool WaitingAudioBackend::isMusicPlaying() const
{
    // Music on its way counts as playing: the game asked for it and it will sound.
    return mWaitingMusic.empty() ? mDevice->isMusicPlaying() : !mWaitingPaused;
}

void WaitingAudioBackend::setMusicVolume(float volume)
{
    mDevice->setMusicVolume(volume);
}

void WaitingAudioBackend::preloadEffect(const std::string& path)
{
    if (mReady(path)) {
        mDevice->preloadEffect(path);
    } else {
        mEffectsToPreload.insert(path);
    }
}

void WaitingAudioBackend::unloadEffect(const std::string& path)
{
    // Nothing erased means the path was not waiting for a preload, so the unload is the device's
    // to do.
    if (mEffectsToPreload.erase(path) == 0) {
        mDevice->unloadEffect(path);
    }
}

void WaitingAudioBackend::playEffect(unsigned id, const std::string& path, bool loop)
{
    if (mReady(path)) {
        mDevice->playEffect(id, path, loop);
    } else if (loop) {
        // Keyed by id, so stopEffect() can cancel it before the device hears of it.
        mWaitingLoops[id] = path;
    }
}

void WaitingAudioBackend::stopEffect(unsigned id)
{
    if (mWaitingLoops.erase(id) == 0) {
        mDevice->stopEffect(id);
    }
}

void WaitingAudioBackend::stopAllEffects()
{
    mWaitingLoops.clear();
    mDevice->stopAllEffects();
}

void WaitingAudioBackend::setEffectsVolume(float volume)
{
    mDevice->setEffectsVolume(volume);
}

} // namespace plat
