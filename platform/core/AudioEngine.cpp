/*
 * Turns file names into calls on the sound device and rations how often one effect may sound. A
 * play request finds its full path, gets a start time on the engine's own clock, and then starts
 * at once, joins a waiting list or is dropped. The clock moves only in update, which also starts
 * the waiting effects that have come due. Voices are kept per full path, so the limits apply to
 * each file separately.
 */
#include "platform/core/AudioEngine.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <limits>

namespace plat {

namespace {
AudioEngine* gAudioEngine = nullptr;
// Frame times are summed in doubles; a start due "now" may sit a rounding under it.
constexpr double kClockSlack = 1.0e-9;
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

// Sounding voices and measured lengths belong to the old device, so both lists are emptied, and
// the new device is told the current volumes. A null backend becomes a silent one, which keeps
// mBackend usable without a check everywhere else.
void AudioEngine::setBackend(std::shared_ptr<AudioBackend> backend)
{
    mBackend = backend ? std::move(backend) : std::make_shared<SilentAudioBackend>();
    mVoices.clear();
    mWaiting.clear();
    mBackend->setMusicVolume(mMusicVolume);
    mBackend->setEffectsVolume(mEffectsVolume);
}

std::string AudioEngine::resolve(const std::string& file) const
{
    FileUtils* files = FileUtils::getInstance();
    std::string full = files->fullPathForFilename(file);
    // An absolute name comes back from fullPathForFilename unchecked, so its existence is tested
    // here.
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
    // Looked up without resolve, so an absolute path whose file has since gone is still unloaded,
    // and without a warning.
    if (std::string full = FileUtils::getInstance()->fullPathForFilename(file); !full.empty()) {
        std::erase_if(mWaiting, [&](const WaitingStart& waiting) { return waiting.path == full; });
        mVoices.erase(full);
        mBackend->unloadEffect(full);
    }
}

unsigned AudioEngine::playEffect(const std::string& file, bool loop)
{
    unsigned id = mNextEffectId++;
    if (mNextEffectId == 0) {
        mNextEffectId = 1;
    }
    std::string full = resolve(file);
    if (full.empty()) {
        return id;
    }
    EffectVoices& voices = mVoices[full];
    // With the clock at 1.00 and no recent start, six calls in one frame get 1.00, 1.04, 1.08,
    // 1.12, 1.16 and 1.20. A seventh would get 1.24, a wait of 0.24, and is dropped. The drop
    // returns before lastStart moves, so dropped calls do not push later ones back.
    double at = std::max(mClock, voices.lastStart + kStartSpacing);
    if (at - mClock > kLongestWait + kClockSlack) {
        return id;
    }
    voices.lastStart = at;
    if (at <= mClock + kClockSlack) {
        start(id, full, loop);
    } else {
        mWaiting.push_back({ id, full, loop, at });
    }
    return id;
}

void AudioEngine::start(unsigned id, const std::string& path, bool loop)
{
    EffectVoices& voices = mVoices[path];
    // Ended voices go first, so that a finished sound does not cost a live one its place.
    std::erase_if(voices.sounding, [&](const Voice& voice) { return voice.end <= mClock + kClockSlack; });
    while (voices.sounding.size() >= kVoicesPerEffect) {
        mBackend->stopEffect(voices.sounding.front().id);
        voices.sounding.pop_front();
    }
    if (voices.seconds < 0.0) {
        voices.seconds = std::max(mBackend->effectSeconds(path), 0.0);
    }
    mBackend->playEffect(id, path, loop);
    // A loop gets an endless voice, which leaves the list by being stopped or pushed out. A single
    // sound of unknown length (0 seconds) is not recorded, as nothing would tell when it ends.
    if (loop) {
        voices.sounding.push_back({ id, std::numeric_limits<double>::infinity() });
    } else if (voices.seconds > 0.0) {
        voices.sounding.push_back({ id, mClock + voices.seconds });
    }
}

void AudioEngine::forgetVoice(unsigned id)
{
    std::erase_if(mWaiting, [&](const WaitingStart& waiting) { return waiting.id == id; });
    for (auto& [path, voices] : mVoices) {
        std::erase_if(voices.sounding, [&](const Voice& voice) { return voice.id == id; });
    }
}

void AudioEngine::stopEffect(unsigned id)
{
    forgetVoice(id);
    mBackend->stopEffect(id);
}

void AudioEngine::stopAllEffects()
{
    mWaiting.clear();
    for (auto& [path, voices] : mVoices) {
        voices.sounding.clear();
    }
    mBackend->stopAllEffects();
}

void AudioEngine::update(double dt)
{
    // A negative step counts as zero, so the clock cannot fall behind the starts and ends already
    // recorded.
    mClock += std::max(dt, 0.0);
    std::vector<WaitingStart> due;
    for (auto waiting = mWaiting.begin(); waiting != mWaiting.end();) {
        if (waiting->at <= mClock + kClockSlack) {
            due.push_back(std::move(*waiting));
            waiting = mWaiting.erase(waiting);
        } else {
            ++waiting;
        }
    }
    // A long frame may free several at once: they start in the order they were due.
    std::stable_sort(
        due.begin(), due.end(), [](const WaitingStart& a, const WaitingStart& b) { return a.at < b.at; });
    for (const WaitingStart& start : due) {
        this->start(start.id, start.path, start.loop);
    }
}

} // namespace plat
