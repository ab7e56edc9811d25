/*
 * Turns image paths into textures kept under their path, reading and decoding on worker threads or
 * in slices of main-thread time, and uploading on the main thread alone. A request made by
 * addImageAsync or prefetch enters the decoding queue; a worker or decodeOnMainThread fills in its
 * image and marks it done; processCompletions, called repeatedly by the main thread, uploads it
 * and answers. addImage does the whole path at once, taking over a prefetch if there is one.
 * mMutex guards the queues, the counters and each request until it is done; the texture map takes
 * no lock, so it belongs to the main thread.
 */
#include "platform/core/TextureCache.h"

#include "platform/core/BriefLock.h"
#include "platform/core/Director.h"
#include "platform/core/FileUtils.h"
#include "platform/core/ImageCipher.h"
#include "platform/core/Log.h"
#include "platform/core/Renderer.h"

#include <algorithm>
#include <chrono>
#include <unistd.h>

namespace plat {

namespace {
TextureCache* gTextureCache = nullptr;
} // namespace

TextureCache* TextureCache::getInstance()
{
    // Made on first use without a lock, so the first call must not race with another.
    if (!gTextureCache) {
        gTextureCache = new TextureCache;
    }
    return gTextureCache;
}

void TextureCache::destroyInstance()
{
    delete gTextureCache;
    gTextureCache = nullptr;
}

// Queued images are dropped, but one being decoded is finished first, since join waits for its
// worker. The flag is set under the lock so that a worker about to sleep cannot miss it.
TextureCache::~TextureCache()
{
    {
        BriefLock lock(mMutex);
        mStopping = true;
        mToDecode.clear();
    }
    mWake.notify_all();
    for (std::thread& worker : mWorkers) {
        worker.join();
    }
}

// A decode already running keeps its own shared reference to the old decoder, so replacing it here
// does not pull it from under a worker.
void TextureCache::setImageDecoder(std::shared_ptr<ImageDecoder> decoder)
{
    BriefLock lock(mMutex);
    mDecoder = std::move(decoder);
}

std::shared_ptr<ImageDecoder> TextureCache::getImageDecoder() const
{
    BriefLock lock(mMutex);
    return mDecoder;
}

// Read only when the workers are first started; a later change does not resize a running pool.
// Zero lets startWorkers choose from the processor count.
void TextureCache::setWorkerCount(unsigned count)
{
    mWorkerCount = count;
}

// A budget above zero makes the frames decode; zero, or a negative value clamped to it, hands the
// work to the workers. Requests queued under a budget woke nobody, so on going back to zero the
// workers are started and woken here, or those requests would stay in the queue.
void TextureCache::setMainThreadDecoding(double budgetSeconds)
{
    mMainThreadBudget = std::max(0.0, budgetSeconds);
    bool waiting = false;
    {
        BriefLock lock(mMutex);
        waiting = !mToDecode.empty();
    }
    if (mMainThreadBudget == 0 && waiting) {
        startWorkers();
        mWake.notify_all();
    }
}

// Empties the queue when `all` is set, else works until the budget is spent. The clock is read
// only between images: with a budget of 4 ms and images of 3 ms each, the second starts at 3 ms
// and the call ends at 6 ms. The first image is decoded whatever the budget, so every call makes
// progress.
void TextureCache::decodeOnMainThread(bool all)
{
    auto begin = std::chrono::steady_clock::now();
    std::chrono::duration<double> budget(mMainThreadBudget);
    bool first = true;
    while (all || first || std::chrono::steady_clock::now() - begin < budget) {
        first = false;
        std::shared_ptr<Request> request;
        std::shared_ptr<ImageDecoder> decoder;
        {
            BriefLock lock(mMutex);
            if (mToDecode.empty()) {
                return;
            }
            request = mToDecode.front();
            mToDecode.pop_front();
            decoder = mDecoder;
        }
        DecodedImage image;
        Size content;
        std::string error;
        // Decoded without the lock; it is taken again only to publish the result, with `done`
        // telling the others that the fields may be read.
        bool ok = loadImage(request->fullPath, decoder.get(), request->halve, image, content, error);
        BriefLock lock(mMutex);
        request->ok = ok;
        request->image = std::move(image);
        request->content = content;
        request->error = std::move(error);
        request->done = true;
    }
}

namespace {
// Pixels per design point of the art as it is made.
constexpr float kArtDensity = 2.0f;
// Half-size art is still used for a window this much denser than it: a slight
// enlargement is hard to see, four times the memory is not.
constexpr float kHalfArtUpTo = 1.25f;
} // namespace

// Consulted when an image is requested, so it must be set before the load; a texture already made
// keeps its size. Zero and negative scales are ignored.
void TextureCache::setDrawScale(const std::string& key, float scale)
{
    if (scale > 0) {
        mDrawScales[key] = scale;
    }
}

// Compares the pixels needed per point with what half-size art can give. At density 1 an image
// drawn at scale 1 needs 1.0 and is halved; drawn at 1.5 it exceeds 1.25 and stays full. At
// density 2 a draw scale of 0.5 also needs 1.0 and is halved. While no density is set, everything
// loads full size.
bool TextureCache::loadsHalved(const std::string& key) const
{
    if (mPixelDensity <= 0) {
        return false;
    }
    auto it = mDrawScales.find(key);
    float needed = mPixelDensity * (it == mDrawScales.end() ? 1.0f : it->second);
    return needed <= kHalfArtUpTo;
}

// Runs on workers as well as the main thread, with no lock held, so it must not touch the texture
// map or the queues. On failure `error` says why, and `out` is not to be used.
bool TextureCache::loadImage(const std::string& fullPath, ImageDecoder* decoder, bool halve, DecodedImage& out,
    Size& content, std::string& error)
{
    if (fullPath.empty()) {
        error = "file not found";
        return false;
    }
    bool ok = false;
    std::vector<uint8_t> bytes = FileUtils::readWholeFile(fullPath, &ok);
    if (!ok) {
        error = ::access(fullPath.c_str(), F_OK) == 0 ? "cannot read the file" : "file not found";
        return false;
    }
    if (isEnciphered(bytes.data(), bytes.size())) {
        std::vector<uint8_t> plain;
        std::string why;
        if (!decipherBytes(bytes.data(), bytes.size(), cipherKey(), plain, &why)) {
            error = "cannot decipher: " + why;
            return false;
        }
        bytes.swap(plain);
    }
    if (!decoder) {
        error = "no image decoder";
        return false;
    }
    // The size is checked from the header before decoding, so that a huge claimed size is refused
    // before its pixels are unpacked. A header that cannot be read is no failure yet: the decoder
    // has the last word.
    if (DecodedImage header; ImageDecoder::readHeader(bytes, header, error)
        && (header.width > ImageDecoder::kLargestSide || header.height > ImageDecoder::kLargestSide
            || header.width <= 0 || header.height <= 0)) {
        error = "its header asks for " + std::to_string(header.width) + " x " + std::to_string(header.height)
            + " pixels, more than any picture of the game";
        return false;
    }
    // readHeader may have left a message; without this, a decoder that fails silently would be
    // reported with the wrong reason.
    error.clear();
    if (!decoder->decode(bytes, fullPath, out, error)) {
        if (error.empty()) {
            error = "cannot decode";
        }
        return false;
    }
    if (out.width <= 0 || out.height <= 0) {
        error = "image has no size";
        return false;
    }
    // Taken before halving, so the size in points is that of the full art: 201 x 100 pixels give
    // 100.5 x 50 points, halved or not. A single pixel is left as it is.
    content = { out.width / kArtDensity, out.height / kArtDensity };
    if (halve && (out.width > 1 || out.height > 1) && !decoder->halve(out, error)) {
        return false;
    }
    return true;
}

// The map holds the reference that keeps the returned pointer valid. A failed upload gives nullptr
// and leaves the map unchanged.
Texture2D* TextureCache::upload(const std::string& key, const DecodedImage& image, const Size& content)
{
    RefPtr<Texture2D> texture = makeTexture(key, image, content);
    if (texture) {
        mTextures[key] = texture;
    }
    return texture.get();
}

// Makes a texture without entering it in the map, so an image can be uploaded ahead of its turn.
// With no renderer the texture is still made, with a null handle; only a renderer that refuses the
// upload gives nullptr.
RefPtr<Texture2D> TextureCache::makeTexture(const std::string& key, const DecodedImage& image, const Size& content)
{
    Renderer* renderer = Director::getInstance()->getRenderer();
    void* handle = nullptr;
    if (renderer) {
        handle = renderer->createTexture(image);
        if (!handle) {
            log(Priority::Error, "TextureCache: cannot upload %s", key.c_str());
            return nullptr;
        }
    }
    // Tells halved art from full art by pixels per point. Full art 200 wide is 100 points, ratio
    // 2. Art 3 wide is 1.5 points; halved to 1 or 2 pixels its ratio is 0.67 or 1.33, both below
    // the limit of 1.5, so it counts as 1.
    float scale = content.width > 0 ? image.width / content.width : kArtDensity;
    // Whole pixels per point, so a sprite sheet's frames stay on pixel edges.
    scale = scale < kArtDensity * 0.75f ? kArtDensity / 2 : kArtDensity;
    auto texture = RefPtr<Texture2D>::adopt(new Texture2D(image.width, image.height, handle, renderer, scale));
    if (content.width > 0 && content.height > 0) {
        texture->setContentSize(content);
    }
    texture->setHasAlpha(image.hasAlpha);
    texture->setKey(key);
    return texture;
}

// Uploads at most one prefetched image a call, which spreads the cost over frames. The lock covers
// only the search; the shared pointer keeps the request alive during the upload.
void TextureCache::uploadPrefetched()
{
    std::shared_ptr<Request> next;
    {
        BriefLock lock(mMutex);
        for (const auto& [key, request] : mPrefetched) {
            if (request->done && request->ok && !request->uploaded) {
                next = request;
                break;
            }
        }
    }
    if (next) {
        next->uploaded = makeTexture(next->key, next->image, next->content);
        next->image = DecodedImage();
    }
}

// Uploads finished images even when an earlier request is still decoding, so their pixels need not
// stay in memory until their turn. The textures wait in `uploaded`; processCompletions puts them
// in the map. A key already in the map is skipped, as its request will be given that texture.
void TextureCache::uploadDecoded()
{
    std::vector<std::shared_ptr<Request>> ready;
    {
        BriefLock lock(mMutex);
        if (mDecodedWaiting == 0) {
            return;
        }
        mDecodedWaiting = 0;
        for (const std::shared_ptr<Request>& request : mRequests) {
            if (request->done && request->ok && !request->cached && !request->uploaded) {
                ready.push_back(request);
            }
        }
    }
    for (const std::shared_ptr<Request>& request : ready) {
        if (!textureForKey(request->key)) {
            request->uploaded = makeTexture(request->key, request->image, request->content);
            request->image = DecodedImage();
            if (!request->uploaded) {
                request->ok = false;
                request->error = "cannot upload";
            }
        }
    }
}

void TextureCache::prefetch(const std::string& path)
{
    // Also for a name cached now: the screen that holds it may drop it before the next
    // screen asks (the shop opened from the menu leads back to it).
    auto request = std::make_shared<Request>();
    request->key = path;
    request->fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    request->halve = loadsHalved(path);
    {
        BriefLock lock(mMutex);
        // One prefetch per path: a second call finds the entry and queues nothing.
        if (!mPrefetched.emplace(path, request).second) {
            return;
        }
        mToDecode.push_back(request);
    }
    // Decoding on the main thread, the frames take prefetches in their turn.
    if (mMainThreadBudget == 0) {
        startWorkers();
        mWake.notify_one();
    }
}

void TextureCache::cancelPrefetch(const std::string& path)
{
    BriefLock lock(mMutex);
    auto it = mPrefetched.find(path);
    if (it == mPrefetched.end()) {
        return;
    }
    // A worker that has it already finishes it for nobody.
    auto queued = std::find(mToDecode.begin(), mToDecode.end(), it->second);
    if (queued != mToDecode.end()) {
        mToDecode.erase(queued);
    }
    mPrefetched.erase(it);
    // Removing the last queued image can satisfy waitForWorkers, which would otherwise not be
    // told.
    mIdle.notify_all();
}

bool TextureCache::isPrefetched(const std::string& path) const
{
    BriefLock lock(mMutex);
    return mPrefetched.count(path) != 0;
}

// Tries the map, then a prefetch, then loads on the spot. A pending addImageAsync for the same
// path is not consulted; when its turn comes it is given the texture cached here.
Texture2D* TextureCache::addImage(const std::string& path)
{
    if (Texture2D* cached = textureForKey(path)) {
        return cached;
    }
    std::shared_ptr<Request> ready;
    {
        std::unique_lock<std::mutex> lock(mMutex);
        auto it = mPrefetched.find(path);
        if (it != mPrefetched.end()) {
            ready = it->second;
            mPrefetched.erase(it);
            auto queued = std::find(mToDecode.begin(), mToDecode.end(), ready);
            if (queued != mToDecode.end()) {
                // Not started yet: decoding it here is as quick as waiting for a worker.
                mToDecode.erase(queued);
                // With no request in hand, control falls through to the direct load below.
                ready.reset();
            } else {
                // A worker has it or has finished it; the wait gives up the lock, which the worker
                // needs to publish its result.
                mIdle.wait(lock, [&] { return ready->done; });
            }
        }
    }
    if (ready && ready->uploaded) {
        mTextures[path] = ready->uploaded;
        return ready->uploaded.get();
    }
    if (ready) {
        if (!ready->ok) {
            log(Priority::Error, "TextureCache: cannot load %s: %s", path.c_str(), ready->error.c_str());
            return nullptr;
        }
        Texture2D* texture = upload(path, ready->image, ready->content);
        ready->image = DecodedImage();
        return texture;
    }
    std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    DecodedImage image;
    Size content;
    std::string error;
    if (!loadImage(fullPath, getImageDecoder().get(), loadsHalved(path), image, content, error)) {
        log(Priority::Error, "TextureCache: cannot load %s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    return upload(path, image, content);
}

// The completion is not called from here, even for a cached image: it goes through the queue, so
// that answers keep the order of the requests.
void TextureCache::addImageAsync(const std::string& path, Completion completion)
{
    {
        // A prefetched image becomes this request, done or still on its worker.
        BriefLock lock(mMutex);
        auto it = mPrefetched.find(path);
        if (it != mPrefetched.end() && !textureForKey(path)) {
            std::shared_ptr<Request> request = it->second;
            mPrefetched.erase(it);
            // Not queued for decoding again: the request is still in the queue, on a worker, or
            // done.
            request->completion = std::move(completion);
            request->serial = mNextSerial++;
            mRequests.push_back(request);
            return;
        }
    }
    auto request = std::make_shared<Request>();
    request->key = path;
    request->completion = std::move(completion);
    bool needsDecode = !textureForKey(path);
    if (needsDecode) {
        request->fullPath = FileUtils::getInstance()->fullPathForFilename(path);
        request->halve = loadsHalved(path);
    }
    {
        BriefLock lock(mMutex);
        request->serial = mNextSerial++;
        mRequests.push_back(request);
        if (needsDecode) {
            mToDecode.push_back(request);
        } else {
            // Nothing to decode, so it is done at once, yet it still waits behind earlier
            // requests. `cached` tells processCompletions to load the image afresh if it has left
            // the map by then.
            request->cached = true;
            request->done = true;
        }
    }
    if (needsDecode && mMainThreadBudget == 0) {
        startWorkers();
        mWake.notify_one();
    }
}

void TextureCache::startWorkers()
{
    // The pool is started once and lives until the cache is destroyed.
    if (!mWorkers.empty()) {
        return;
    }
    unsigned count = mWorkerCount;
    if (count == 0) {
        // hardware_concurrency may return 0 when the count is unknown, which becomes one worker;
        // 16 processors give four.
        count = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    }
    for (unsigned i = 0; i < count; ++i) {
        mWorkers.emplace_back([this] { workerLoop(); });
    }
}

// Takes requests in queue order, holding the lock except while decoding and while notifying.
void TextureCache::workerLoop()
{
    std::unique_lock<std::mutex> lock(mMutex);
    while (true) {
        mWake.wait(lock, [this] { return mStopping || !mToDecode.empty(); });
        if (mStopping) {
            return;
        }
        std::shared_ptr<Request> request = mToDecode.front();
        mToDecode.pop_front();
        std::shared_ptr<ImageDecoder> decoder = mDecoder;
        // The request has left the queue but is not finished; this count keeps waitForWorkers from
        // returning in between.
        ++mDecoding;
        lock.unlock();

        DecodedImage image;
        Size content;
        std::string error;
        bool ok = loadImage(request->fullPath, decoder.get(), request->halve, image, content, error);

        lockBriefly(lock);
        --mDecoding;
        request->ok = ok;
        request->image = std::move(image);
        request->content = content;
        request->error = std::move(error);
        request->done = true;
        if (ok) {
            // Only successes count, since a failed image has nothing to upload; its `done` flag
            // alone carries the news.
            ++mDecodedWaiting;
        }
        // Told once the lock is free again, so that the main thread, woken, finds it
        // free rather than going back to sleep on it.
        lock.unlock();
        mIdle.notify_all();
        lockBriefly(lock);
    }
}

// Counts requests not yet answered, decoded ones included; prefetches are not among them.
std::size_t TextureCache::pendingCount() const
{
    BriefLock lock(mMutex);
    return mRequests.size();
}

// Waits for decoding only, prefetches included; the completions still need processCompletions.
void TextureCache::waitForWorkers()
{
    if (mMainThreadBudget > 0) {
        decodeOnMainThread(true);
        return;
    }
    std::unique_lock<std::mutex> lock(mMutex);
    mIdle.wait(lock, [this] { return mToDecode.empty() && mDecoding == 0; });
}

// Returns when there is something for processCompletions to do: the first request is done, or a
// later image can be uploaded early. It also returns when nothing is pending or the timeout
// passes, so the caller must not take a return for a completion.
void TextureCache::waitForNextCompletion(std::chrono::milliseconds timeout)
{
    if (mMainThreadBudget > 0) {
        return; // the main thread decodes them itself
    }
    std::unique_lock<std::mutex> lock(mMutex);
    mIdle.wait_for(lock, timeout,
        [this] { return mStopping || mRequests.empty() || mRequests.front()->done || mDecodedWaiting > 0; });
}

void TextureCache::processCompletions()
{
    if (mMainThreadBudget > 0) {
        decodeOnMainThread(false);
    }
    uploadPrefetched();
    uploadDecoded();
    // Completions go out in request order: a finished request waits for the ones
    // before it, so the loading screen counts its images in the order it asked.
    while (true) {
        std::shared_ptr<Request> request;
        {
            BriefLock lock(mMutex);
            if (mRequests.empty() || !mRequests.front()->done) {
                return;
            }
            request = mRequests.front();
            // Removed before its completion runs, so a completion that calls back into the cache
            // cannot have the same request answered twice.
            mRequests.pop_front();
        }
        // An earlier request for the same path, or addImage, may have cached it meanwhile; that
        // texture is then used and this request's own copy dropped.
        Texture2D* texture = textureForKey(request->key);
        if (!texture && !request->cached) {
            if (request->ok && request->uploaded) {
                mTextures[request->key] = request->uploaded;
                texture = request->uploaded.get();
            } else if (request->ok) {
                texture = upload(request->key, request->image, request->content);
            } else {
                log(Priority::Error, "TextureCache: cannot load %s: %s", request->key.c_str(),
                    request->error.c_str());
            }
        } else if (!texture) {
            // Cached when asked, removed since: load it again now rather than fail.
            texture = addImage(request->key);
        }
        request->image = DecodedImage();
        // The completion may remove the texture from the cache; this reference keeps it alive
        // until the call returns.
        RefPtr<Texture2D> keep(texture);
        if (request->completion) {
            // Called without the lock, so it may use the cache freely. It receives nullptr when
            // the load failed.
            request->completion(texture);
        }
    }
}

Texture2D* TextureCache::textureForKey(const std::string& key) const
{
    auto it = mTextures.find(key);
    return it == mTextures.end() ? nullptr : it->second.get();
}

// Drops only the cache's reference: a sprite still holding the texture keeps it alive, but the
// next request for its key loads it again.
void TextureCache::removeTexture(Texture2D* texture)
{
    for (auto it = mTextures.begin(); it != mTextures.end(); ++it) {
        if (it->second.get() == texture) {
            mTextures.erase(it);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    mTextures.erase(key);
}

// Prefetches and unanswered requests are untouched, including textures already uploaded for them.
void TextureCache::removeAllTextures()
{
    mTextures.clear();
}

} // namespace plat
