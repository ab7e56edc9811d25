/*
 * Plays an MP3 from memory as float samples at the rate and channel count the caller asks for.
 * open() loads the whole file and gives mpg123 callbacks that read from that buffer; read() then
 * pulls frames straight from the decoder, or through an SDL audio stream when the rate or channels
 * differ. mEnded links the two paths: decode() sets it when the piece is over, read() uses it to
 * drain the converter, and it stays set until rewind() or another open().
 */
#include "platform/backend/sdl/MusicStream.h"

#include <SDL.h>
#include <mpg123.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace plat::sdl {

namespace {
// Frames decoded at once on the way to a resampler.
constexpr std::size_t kPieceFrames = 1024;
} // namespace

MusicStream::MusicStream() = default;

MusicStream::~MusicStream()
{
    close();
}

void MusicStream::close()
{
    if (mDecoder) {
        mpg123_delete(mDecoder);
        mDecoder = nullptr;
    }
    if (mConverter) {
        SDL_FreeAudioStream(mConverter);
        mConverter = nullptr;
    }
}

ssize_t MusicStream::readBytes(void* self, void* buffer, std::size_t bytes)
{
    auto* stream = static_cast<MusicStream*>(self);
    // mReadAt stays within mBytes, so the subtraction cannot wrap. At the end `n` is 0, which
    // tells mpg123 the file is over.
    std::size_t n = std::min(bytes, stream->mBytes.size() - stream->mReadAt);
    if (n == 0) {
        return 0;
    }
    std::memcpy(buffer, stream->mBytes.data() + stream->mReadAt, n);
    stream->mReadAt += n;
    return static_cast<ssize_t>(n);
}

off_t MusicStream::seekBytes(void* self, off_t offset, int whence)
{
    auto* stream = static_cast<MusicStream*>(self);
    off_t base = whence == SEEK_CUR ? static_cast<off_t>(stream->mReadAt)
        : whence == SEEK_END        ? static_cast<off_t>(stream->mBytes.size())
                                    : 0;
    off_t to = base + offset;
    // A position just past the last byte is allowed, as in a file; a refused seek leaves mReadAt
    // where it was.
    if (to < 0 || to > static_cast<off_t>(stream->mBytes.size())) {
        return -1;
    }
    stream->mReadAt = static_cast<std::size_t>(to);
    return to;
}

bool MusicStream::open(const std::string& path, int rate, int channels, std::string& error)
{
    // The old decoder goes first, since it reads from the bytes cleared next.
    close();
    mBytes.clear();
    mReadAt = 0;
    mEnded = false;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = "cannot open the file";
        return false;
    }
    uint8_t chunk[1 << 16];
    std::size_t n = 0;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        mBytes.insert(mBytes.end(), chunk, chunk + n);
    }
    bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (readError) {
        error = "cannot read the file";
        return false;
    }
    mBytes.shrink_to_fit();

    int code = MPG123_OK;
    mDecoder = mpg123_new(nullptr, &code);
    if (!mDecoder) {
        error = std::string("no MP3 decoder: ") + mpg123_plain_strerror(code);
        return false;
    }
    mChannels = std::max(channels, 1);
    // The decoder gives one or two channels; for a device with 6 it decodes 2 and the converter
    // spreads them over 6.
    mDecodedChannels = std::min(mChannels, 2);
    mpg123_param(mDecoder, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0.0);
    // Every rate the file may have, in float and the speakers the device has (a mono
    // file is doubled onto both): the decoder then never changes format mid-piece.
    mpg123_format_none(mDecoder);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i) {
        mpg123_format(
            mDecoder, rates[i], mDecodedChannels == 2 ? MPG123_STEREO : MPG123_MONO, MPG123_ENC_FLOAT_32);
    }
    long sourceRate = 0;
    int sourceChannels = 0;
    int encoding = 0;
    // The callbacks must be in place before the handle is opened. The handle is `this`, so the
    // stream must stay at the same address while it is open.
    if (mpg123_replace_reader_handle(mDecoder, &MusicStream::readBytes, &MusicStream::seekBytes, nullptr)
            != MPG123_OK
        || mpg123_open_handle(mDecoder, this) != MPG123_OK
        || mpg123_getformat(mDecoder, &sourceRate, &sourceChannels, &encoding) != MPG123_OK) {
        // The message is taken from the decoder before close() deletes it.
        error = std::string("not an MP3 file: ") + mpg123_strerror(mDecoder);
        close();
        return false;
    }
    mSourceRate = static_cast<int>(sourceRate);
    off_t length = mpg123_length(mDecoder);
    // The length is in frames at the file's own rate, not the device's; 0 stands for unknown, as
    // mpg123 reports failure with a negative value.
    mSourceFrames = length > 0 ? static_cast<std::size_t>(length) : 0;
    // A 48000 Hz file on a 44100 Hz device needs the converter; a stereo file already at 44100 Hz
    // on a stereo device skips it and needs no mDecoded buffer.
    if (mSourceRate != rate || mDecodedChannels != mChannels) {
        mConverter = SDL_NewAudioStream(
            AUDIO_F32SYS, static_cast<Uint8>(mDecodedChannels), mSourceRate, AUDIO_F32SYS,
            static_cast<Uint8>(mChannels), rate);
        if (!mConverter) {
            error = std::string("cannot convert its rate: ") + SDL_GetError();
            close();
            return false;
        }
        mDecoded.resize(kPieceFrames * static_cast<std::size_t>(mDecodedChannels));
    }
    return true;
}

void MusicStream::rewind()
{
    mEnded = false;
    if (mDecoder) {
        mpg123_seek(mDecoder, 0, SEEK_SET);
    }
    if (mConverter) {
        // Drops samples from the old position that were still waiting in the converter, which
        // would otherwise be heard before the start of the piece.
        SDL_AudioStreamClear(mConverter);
    }
}

std::size_t MusicStream::decode(float* out, std::size_t frames, bool loop)
{
    auto frameBytes = sizeof(float) * static_cast<std::size_t>(mDecodedChannels);
    std::size_t written = 0;
    // A loop that gives nothing from its top (a file with no audio at all) ends.
    bool emptyPass = false;
    while (written < frames && !mEnded) {
        std::size_t done = 0;
        int code = mpg123_read(mDecoder, reinterpret_cast<unsigned char*>(out + written * mDecodedChannels),
            (frames - written) * frameBytes, &done);
        written += done / frameBytes;
        // Stays true only while a pass begun at the top has given nothing, so one decoded byte
        // clears it and the piece may loop again.
        emptyPass = emptyPass && done == 0;
        // A new format is a notice, not a failure, so reading goes on.
        if (code == MPG123_OK || code == MPG123_NEW_FORMAT) {
            continue;
        }
        // The end of the piece, or a part the decoder cannot read past.
        if (!loop || emptyPass) {
            mEnded = true;
            break;
        }
        mpg123_seek(mDecoder, 0, SEEK_SET);
        emptyPass = true;
    }
    return written;
}

// Returns the frames written, fewer than asked when the piece ends or the converter fails; the
// rest of `out` is left untouched.
std::size_t MusicStream::read(float* out, std::size_t frames, bool loop)
{
    if (!mDecoder) {
        return 0;
    }
    if (!mConverter) {
        return decode(out, frames, loop);
    }
    auto outFrameBytes = sizeof(float) * static_cast<std::size_t>(mChannels);
    std::size_t written = 0;
    while (written < frames) {
        // The converter is emptied before more is decoded. It counts in bytes and gives 0 when it
        // needs more input.
        int got = SDL_AudioStreamGet(mConverter, out + written * static_cast<std::size_t>(mChannels),
            static_cast<int>((frames - written) * outFrameBytes));
        if (got > 0) {
            written += static_cast<std::size_t>(got) / outFrameBytes;
            continue;
        }
        // Nothing left after mEnded means the flushed tail has been delivered too, so the piece is
        // finished.
        if (got < 0 || mEnded) {
            break;
        }
        // decode() goes round the loop by itself, so the converter gets the end and the start as
        // one unbroken run and is not flushed at the join.
        std::size_t decoded = decode(mDecoded.data(), kPieceFrames, loop);
        if (decoded > 0) {
            SDL_AudioStreamPut(mConverter, mDecoded.data(),
                static_cast<int>(decoded * sizeof(float) * static_cast<std::size_t>(mDecodedChannels)));
        }
        if (mEnded) {
            // What the resampler still holds is the piece's last few frames.
            SDL_AudioStreamFlush(mConverter);
        }
    }
    return written;
}

} // namespace plat::sdl
