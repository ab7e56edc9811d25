#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

struct _SDL_AudioStream;
struct mpg123_handle_struct;

namespace plat::sdl {

// One MP3 piece decoded a few thousand frames at a time as it plays, so a piece of
// many minutes costs its compressed bytes (about 0.5 MB a minute at 64 kbit/s) and
// a decoder, never its decoded samples (10 MB a minute in float). The decoder
// honours the encoder's delay and padding recorded in the file's Info tag, so a
// looped piece wraps sample-exactly. When the device runs at another rate or on
// more speakers than the file has, SDL's resampler follows the decoder and takes
// the seam in its stride. Opened on one thread, then read on one thread at a time.
class MusicStream {
public:
    MusicStream();
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Reads `path` into memory and readies it for a device of `rate` Hz and
    // `channels` speakers, float samples. False, with the reason in `error`, when the
    // file cannot be read or holds no MPEG audio.
    bool open(const std::string& path, int rate, int channels, std::string& error);

    // The next `frames` frames into `out` (interleaved), from the top again after
    // the last one when `loop`. Returns how many were written: fewer only at the end
    // of a piece not looped, or of one that stopped decoding.
    std::size_t read(float* out, std::size_t frames, bool loop);
    // Back to the first frame.
    void rewind();

    // The piece's own sample rate, and its length in its own frames (as its tag or
    // a scan of its frames says; 0 when it cannot tell).
    int sourceRate() const { return mSourceRate; }
    std::size_t sourceFrames() const { return mSourceFrames; }
    // The compressed piece held in memory, bytes.
    std::size_t encodedBytes() const { return mBytes.size(); }

private:
    // The decoder reads the piece from memory, as it would from a file.
    static ssize_t readBytes(void* self, void* buffer, std::size_t bytes);
    static off_t seekBytes(void* self, off_t offset, int whence);
    void close();
    // Decoded frames in the file's rate and the decoder's channels, looping as asked.
    std::size_t decode(float* out, std::size_t frames, bool loop);

    std::vector<uint8_t> mBytes;
    std::size_t mReadAt = 0;
    mpg123_handle_struct* mDecoder = nullptr;
    _SDL_AudioStream* mConverter = nullptr; // null when the device takes the file as it is
    std::vector<float> mDecoded; // one piece on its way through the converter
    int mSourceRate = 0;
    int mDecodedChannels = 2;
    int mChannels = 2;
    std::size_t mSourceFrames = 0;
    bool mEnded = false;
};

} // namespace plat::sdl
