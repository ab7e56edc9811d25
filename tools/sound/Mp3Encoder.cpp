/*
 * Turns float PCM into a complete MP3 byte stream in memory. One LAME handle is configured, fed
 * slice by slice, then flushed, and each step appends its bytes to the output. Only after the
 * flush is the Info tag final, so it is copied over the head of the stream last.
 */
#include "Mp3Encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <memory>

namespace soundgen {

namespace {

struct LameCloser {
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// Feeds the encoder in slices so its output buffer stays small.
constexpr std::size_t kSliceFrames = 8192;

} // namespace

bool encodeMp3(const Pcm& pcm, int kbps, std::vector<uint8_t>& out, std::string& error)
{
    // Cleared first because the tag is later written at out.begin(). A failure further on can
    // leave a partial stream here.
    out.clear();
    std::unique_ptr<lame_global_flags, LameCloser> lame(lame_init());
    if (!lame) {
        error = "the MP3 encoder could not start";
        return false;
    }
    int channels = pcm.stereo() ? 2 : 1;
    lame_set_num_channels(lame.get(), channels);
    lame_set_in_samplerate(lame.get(), kSampleRate);
    lame_set_out_samplerate(lame.get(), kSampleRate);
    lame_set_mode(lame.get(), channels == 2 ? JOINT_STEREO : MONO);
    lame_set_VBR(lame.get(), vbr_off);
    lame_set_brate(lame.get(), kbps);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    // With no automatic ID3 tag, the frame reserved for the Info tag stays first in the output.
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        error = "the MP3 encoder refused its settings";
        return false;
    }

    // Worst case from the encoder's own guidance: 1.25 × frames + 7200 bytes.
    std::vector<unsigned char> chunk(kSliceFrames * 5 / 4 + 7200);
    std::size_t frames = pcm.frames();
    for (std::size_t at = 0; at < frames; at += kSliceFrames) {
        // The last slice may be short: 20000 frames go in as 8192, 8192 and 3616.
        auto count = static_cast<int>(std::min(kSliceFrames, frames - at));
        // Mono passes the left channel twice, so pcm.right is read only for stereo.
        const float* right = pcm.stereo() ? pcm.right.data() + at : pcm.left.data() + at;
        int written = lame_encode_buffer_ieee_float(
            lame.get(), pcm.left.data() + at, right, count, chunk.data(), static_cast<int>(chunk.size()));
        if (written < 0) {
            error = "the MP3 encoder failed with code " + std::to_string(written);
            return false;
        }
        out.insert(out.end(), chunk.begin(), chunk.begin() + written);
    }
    // LAME holds back samples between calls; without the flush the end of the sound would be lost.
    int written = lame_encode_flush(lame.get(), chunk.data(), static_cast<int>(chunk.size()));
    if (written < 0) {
        error = "the MP3 encoder failed to finish with code " + std::to_string(written);
        return false;
    }
    out.insert(out.end(), chunk.begin(), chunk.begin() + written);

    // The encoder kept the first frame free for the Info tag; fill it in now that
    // the length and padding are known.
    std::size_t tagSize = lame_get_lametag_frame(lame.get(), chunk.data(), chunk.size());
    // The size check keeps the copy below inside the bytes already written.
    if (tagSize == 0 || tagSize > out.size()) {
        error = "the MP3 encoder wrote no Info tag";
        return false;
    }
    std::copy(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    return true;
}

} // namespace soundgen
