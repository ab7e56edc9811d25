#pragma once

#include "platform/core/ImageDecoder.h"
#include "platform/core/Ref.h"
#include "platform/core/Texture2D.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace plat {

// Textures by the name they were loaded with. The cache holds one reference to each;
// sprites that use a texture hold their own, so removing it from the cache never
// pulls it from under a sprite.
//
// Files are found through FileUtils, deciphered when enciphered, decoded by the
// ImageDecoder backend and uploaded through the director's renderer. Asynchronous
// loads read and decode on worker threads; their completions run on the main thread
// when the director calls processCompletions() between frames, exactly once per
// request and in the order of the requests, also for names already cached and for
// failures (nullptr, after a log line naming the file).
class TextureCache {
public:
    using Completion = std::function<void(Texture2D*)>;

    static TextureCache* getInstance();
    // Joins the workers; completions not yet delivered are dropped.
    static void destroyInstance();

    // Without a decoder every load fails. Shared so that workers can finish with it.
    void setImageDecoder(std::shared_ptr<ImageDecoder> decoder);
    std::shared_ptr<ImageDecoder> getImageDecoder() const;
    // 0 picks one worker per core (at most four).
    void setWorkerCount(unsigned count);
    // Where no thread can be started (a web page without shared memory), asynchronous
    // loads are read and decoded on the main thread as the completions are processed:
    // one image a frame, and more while the frame has spent less than `budgetSeconds`
    // on them. Completions keep their order. 0 goes back to the workers.
    void setMainThreadDecoding(double budgetSeconds);

    // Window pixels per design point. Art is made at two pixels per point; for a window
    // of about one pixel per point (up to 1.25) images load at half their size, a quarter
    // of the memory, and draw one to one. 0 (the default) keeps every image as it is.
    // Counts for loads asked for from now on.
    void setPixelDensity(float pixelsPerPoint) { mPixelDensity = pixelsPerPoint; }
    float getPixelDensity() const { return mPixelDensity; }
    // An image that its screen always shows enlarged (a picture made at one pixel per
    // point and drawn at scale 2) needs that much more density to stay sharp.
    void setDrawScale(const std::string& key, float scale);
    // Whether `key` would load at half size now.
    bool loadsHalved(const std::string& key) const;

    // Loads now; nullptr (and a log line) when the file is missing or undecodable. An
    // image prefetched before is only uploaded (after waiting for its worker if it is
    // still being decoded).
    Texture2D* addImage(const std::string& path);
    // Reads and decodes an image on the workers ahead of time, and uploads it between
    // frames (one a frame), so that a screen about to be built finds it ready: it waits
    // outside the cache until addImage or addImageAsync asks for the name, or
    // cancelPrefetch drops it.
    // Nothing happens for a name already prefetched.
    void prefetch(const std::string& path);
    void cancelPrefetch(const std::string& path);
    bool isPrefetched(const std::string& path) const;
    void addImageAsync(const std::string& path, Completion completion);
    Texture2D* textureForKey(const std::string& key) const;
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    std::size_t textureCount() const { return mTextures.size(); }
    // Requests whose completion has not run yet.
    std::size_t pendingCount() const;

    // Delivers the finished completions; called by the director once per frame.
    void processCompletions();
    // Tests: blocks until every request made so far has finished decoding.
    void waitForWorkers();
    // Blocks until the oldest completion is ready to be delivered or `timeout` has
    // passed: for a caller with nothing else to do while images load, which would
    // otherwise take a core from the workers by asking again and again.
    void waitForNextCompletion(std::chrono::milliseconds timeout);

    ~TextureCache();

private:
    TextureCache() = default;

    struct Request {
        unsigned long long serial = 0;
        std::string key;
        std::string fullPath;
        Completion completion;
        bool cached = false; // answered from the cache, nothing to decode
        bool halve = false;
        Size content; // the art's size in points, whatever the pixels became
        bool done = false;
        bool ok = false;
        DecodedImage image;
        std::string error;
        RefPtr<Texture2D> uploaded; // a prefetched image, uploaded between frames
    };

    // Reading, deciphering and decoding, callable from any thread.
    static bool loadImage(const std::string& fullPath, ImageDecoder* decoder, bool halve, DecodedImage& out,
        Size& content, std::string& error);
    Texture2D* upload(const std::string& key, const DecodedImage& image, const Size& content);
    RefPtr<Texture2D> makeTexture(const std::string& key, const DecodedImage& image, const Size& content);
    // Uploads one decoded prefetch, so that the pictures of the next screen are ready
    // before it is built, one a frame.
    void uploadPrefetched();
    // Uploads every asked-for image its worker has finished, whatever its place in the
    // queue, so the main thread uploads while the workers still decode the rest.
    void uploadDecoded();
    void startWorkers();
    void workerLoop();
    void decodeOnMainThread(bool all);

    std::map<std::string, RefPtr<Texture2D>> mTextures;
    std::shared_ptr<ImageDecoder> mDecoder;
    unsigned mWorkerCount = 0;
    double mMainThreadBudget = 0;
    float mPixelDensity = 0;
    std::map<std::string, float> mDrawScales;

    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::condition_variable mIdle;
    std::deque<std::shared_ptr<Request>> mRequests; // in request order, until delivered
    std::deque<std::shared_ptr<Request>> mToDecode;
    std::map<std::string, std::shared_ptr<Request>> mPrefetched;
    unsigned mDecoding = 0;
    unsigned mDecodedWaiting = 0; // finished by a worker, not yet uploaded
    unsigned long long mNextSerial = 1;
    bool mStopping = false;
    std::vector<std::thread> mWorkers;
};

} // namespace plat
