#include "platform/backend/sdl/SdlRenderer.h"

#include "platform/core/ImageDecoder.h"
#include "platform/core/Log.h"
#include "platform/core/OutputFile.h"
#include "platform/core/Texture2D.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace plat::sdl {

// What a texture handle points at: the SDL texture and the state last set on it, so
// that a frame of many sprites does not repeat the same colour and blend calls.
struct SdlRenderer::TextureState {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    SDL_Color mod { 255, 255, 255, 255 };
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    unsigned long long picture = 0; // upload number, unique for the renderer's life
};

namespace {

SDL_BlendMode toSdl(BlendMode mode)
{
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Color toSdl(const Color4B& c)
{
    return { c.r, c.g, c.b, c.a };
}

// Turned copies are kept for pictures up to this far (in pixels) from their centre to
// a corner: the balls and eddies at one pixel per point. Rounding the turn moves a point
// at radius r by up to r·π/kSteps: 0.44 pixels at a ball's rim.
constexpr float kMaxTurnedRadius = 48;
// About a thousand ball-sized copies: the balls of three chains at every turn they show
// over a level.
constexpr std::size_t kTurnedBudgetBytes = 12u << 20;
constexpr float kTwoPi = 6.2831853f;
// Scaled copies are kept for pictures drawn up to this many pixels a side: the balls,
// props, buttons and covers in a window that is not 480 × 854, where every sprite is
// scaled, and SDL's scaled blending costs several times a plain copy.
constexpr int kBoardSide = 256;
constexpr int kScaledStep = -1; // the key of a scaled, upright copy
// Copies made in one frame at most, so that a screen full of new pictures does not wait
// for all of them: the rest are drawn as they are until a later frame makes theirs.
constexpr unsigned kMostMadeAFrame = 16;

// Redrawing only what changed since the last frame, in pixels around each change; the
// changed regions may cover this share of the window at most, in this many regions,
// else the frame is drawn whole; after this many frames in a row drawn whole, the last
// frame is not kept for the next so many frames.
constexpr int kRegionMargin = 2;
constexpr long long kRegionsMostPercent = 70;
constexpr std::size_t kMostRegions = 48;
constexpr int kRegionGrowPasses = 4;

// The texture coordinates of the quad's corners, bottom-left, bottom-right, top-left,
// top-right; the image's top row (v0) belongs to the quad's top edge.
void cornerCoords(const TexturedQuadDraw& draw, int width, int height, SDL_FPoint out[4])
{
    float u0 = draw.source.origin.x / static_cast<float>(width);
    float u1 = draw.source.getMaxX() / static_cast<float>(width);
    float v0 = draw.source.origin.y / static_cast<float>(height);
    float v1 = draw.source.getMaxY() / static_cast<float>(height);
    if (draw.flipX) {
        std::swap(u0, u1);
    }
    if (draw.flipY) {
        std::swap(v0, v1);
    }
    out[0] = { u0, v1 };
    out[1] = { u1, v1 };
    out[2] = { u0, v0 };
    out[3] = { u1, v0 };
}

bool sameViewport(const Viewport& a, const Viewport& b)
{
    return a.frameSize == b.frameSize && a.designSize == b.designSize && a.scaleX == b.scaleX && a.scaleY == b.scaleY
        && a.offset == b.offset;
}

// Calls that put pixels on the canvas, not clips or dropped ones.
bool drawsPixels(DrawList::Call::Kind kind)
{
    return kind == DrawList::Call::Kind::Quad || kind == DrawList::Call::Kind::Triangles
        || kind == DrawList::Call::Kind::Fill;
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect out;
    if (!SDL_IntersectRect(&a, &b, &out)) {
        return { a.x, a.y, 0, 0 };
    }
    return out;
}

} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : mRenderer(renderer)
    , mTurned(kTurnedBudgetBytes)
{
    SDL_RendererInfo info;
    if (mRenderer && SDL_GetRendererInfo(mRenderer, &info) == 0 && info.num_texture_formats > 0) {
        // The first format is the one the renderer takes without converting.
        mPixelFormat = info.texture_formats[0];
        if (SDL_ISPIXELFORMAT_FOURCC(mPixelFormat) || !SDL_ISPIXELFORMAT_ALPHA(mPixelFormat)) {
            mPixelFormat = SDL_PIXELFORMAT_ARGB8888;
        }
    }
    mSoftware = mRenderer && SDL_GetRendererInfo(mRenderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)
        && (info.flags & SDL_RENDERER_TARGETTEXTURE);
    mLayers = mSoftware;
    mTurning = mSoftware;
}

void SdlRenderer::setTurnedCopies(bool on)
{
    // The copies made stay for when it is on again.
    mTurning = on && mSoftware;
}

void SdlRenderer::setLayerCaching(bool on)
{
    // What the layer holds stays valid: the next frame that uses it checks it first.
    mLayers = on && mSoftware;
}

SdlRenderer* SdlRenderer::createOffscreen(int width, int height)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log(Priority::Error, "SdlRenderer: cannot open an offscreen canvas of %dx%d: %s", width, height,
            SDL_GetError());
        if (surface) {
            SDL_FreeSurface(surface);
        }
        return new SdlRenderer(nullptr);
    }
    auto* out = new SdlRenderer(renderer);
    out->mSurface = surface;
    out->mOwnsRenderer = true;
    out->mPixelFormat = SDL_PIXELFORMAT_ARGB8888;
    out->mTurning = false;
    return out;
}

SdlRenderer::~SdlRenderer()
{
    if (mLiveTextures > 0) {
        log(Priority::Warn, "SdlRenderer: closing with %u textures still alive", mLiveTextures);
    }
    mTurned.clear();
    if (mWhole) {
        SDL_DestroyTexture(mWhole);
    }
    if (mTurnBoard) {
        SDL_DestroyTexture(mTurnBoard);
    }
    if (mLayer) {
        SDL_DestroyTexture(mLayer);
    }
    if (mOwnsRenderer && mRenderer) {
        SDL_DestroyRenderer(mRenderer);
    }
    if (mSurface) {
        SDL_FreeSurface(mSurface);
    }
}

SDL_FPoint SdlRenderer::toPixels(const Point& design) const
{
    float x = mViewport.offset.x + design.x * mViewport.scaleX;
    float y = mViewport.frameSize.height - (mViewport.offset.y + design.y * mViewport.scaleY);
    return { x * mOutputScaleX, y * mOutputScaleY };
}

SDL_Rect SdlRenderer::clipToPixels(const Rect& design) const
{
    SDL_FPoint a = toPixels(design.origin);
    SDL_FPoint b = toPixels({ design.getMaxX(), design.getMaxY() });
    int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    return { x0, y0, x1 - x0, y1 - y0 };
}

void SdlRenderer::applyClip()
{
    if (!mClips.empty()) {
        SDL_RenderSetClipRect(mRenderer, &mClips.back());
    }
}

void SdlRenderer::beginFrame(const Viewport& viewport)
{
    mFrameStart = SDL_GetPerformanceCounter();
    mMadeThisFrame = 0;
    mViewport = viewport;
    mGeometryCalls = 0;
    ++mFramesDrawn;
    if (!mRenderer) {
        return;
    }
    SDL_GetRendererOutputSize(mRenderer, &mOutputWidth, &mOutputHeight);
    // The frame is in window points; the output may have more pixels (HiDPI).
    mOutputScaleX = viewport.frameSize.width > 0 ? mOutputWidth / viewport.frameSize.width : 1;
    mOutputScaleY = viewport.frameSize.height > 0 ? mOutputHeight / viewport.frameSize.height : 1;
    mRecording = mLayers && mDrawing;
    mFrame.clear();
    if (!mRecording) {
        clearOutput();
    }
}

void SdlRenderer::clearOutput()
{
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
    SDL_RenderClear(mRenderer);
    // Nothing draws into the bars around the canvas.
    mClips.assign(1, clipToPixels({ 0, 0, mViewport.designSize.width, mViewport.designSize.height }));
    applyClip();
}

unsigned long long SdlRenderer::pictureOf(const Texture2D* texture)
{
    auto* state = texture ? static_cast<const TextureState*>(texture->getHandle()) : nullptr;
    return state ? state->picture : 0;
}

bool SdlRenderer::outputTarget(SDL_Texture*& texture, bool& made)
{
    int width = 0;
    int height = 0;
    made = false;
    if (texture && SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0 && width == mOutputWidth
        && height == mOutputHeight) {
        return true;
    }
    if (texture) {
        SDL_DestroyTexture(texture);
    }
    made = true;
    texture = SDL_CreateTexture(
        mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, mOutputWidth, mOutputHeight);
    if (!texture) {
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return true;
}

bool SdlRenderer::ensureLayer()
{
    bool made = false;
    bool ok = outputTarget(mLayer, made);
    if (made) {
        mInLayer.clear();
    }
    if (!ok) {
        log(Priority::Warn, "SdlRenderer: no cached layer (%s); drawing every frame whole", SDL_GetError());
        mLayers = false;
    }
    return ok;
}

void SdlRenderer::copyLayer()
{
    flush();
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_RenderCopy(mRenderer, mLayer, nullptr, nullptr);
    applyClip();
}

void SdlRenderer::replay(const DrawList& calls, std::size_t from, std::size_t to, const SDL_Rect* within)
{
    for (std::size_t i = from; i < to; ++i) {
        const DrawList::Call& call = calls[i];
        if (within && drawsPixels(call.kind) && !SDL_HasIntersection(within, &mBounds[i])) {
            continue; // outside the region: what it drew there stays
        }
        switch (call.kind) {
        case DrawList::Call::Kind::Quad:
            drawQuadNow(call.quad);
            break;
        case DrawList::Call::Kind::Triangles:
            drawTrianglesNow(call.triangles);
            break;
        case DrawList::Call::Kind::Fill:
            fillQuadNow(call.fill);
            break;
        case DrawList::Call::Kind::PushClip:
            pushClipNow(call.clip);
            break;
        case DrawList::Call::Kind::PopClip:
            popClipNow();
            break;
        case DrawList::Call::Kind::Dropped:
            break;
        }
    }
}

void SdlRenderer::drawRecorded()
{
    mRecording = false;
    mCallsFromLayer = 0;
    std::size_t held = mInLayer.size();
    bool layerFits = held > 0 && held <= mFrame.size() && DrawList::commonStart(mInLayer, mFrame) == held;
    // The start this frame shares with the one before is what stands still.
    std::size_t still = DrawList::commonStart(mFrame, mLast);
    if (!(layerFits && still <= held) && still > 0 && ensureLayer()) {
        // Draw the still part once into the layer (as the frame itself would: on black),
        // then keep it while the frames start the same.
        SDL_SetRenderTarget(mRenderer, mLayer);
        clearOutput();
        replay(mFrame, 0, still);
        flush();
        SDL_SetRenderTarget(mRenderer, nullptr);
        mInLayer = mFrame.first(still);
        held = still;
        layerFits = true;
        ++mLayerRedraws;
    }
    bool layer = layerFits && mLayer;
    std::size_t from = layer ? held : 0;
    bool whole = keepWhole();
    if (mWholeTurning != mTurning) {
        mWholeValid = false; // the kept frame's turns were drawn the other way
    }
    mWholeTurning = mTurning;
    std::vector<SDL_Rect> changed;
    if (whole) {
        SDL_SetRenderTarget(mRenderer, mWhole);
    }
    if (whole && mWholeValid && changedRegions(from, changed)) {
        for (const SDL_Rect& region : changed) {
            redrawRegion(region, from, layer);
        }
        mRegionsDrawn = changed.size();
        mWholeMisses = 0;
    } else {
        mRegionsDrawn = 0;
        if (layer) {
            clipsAfterLayer(held, nullptr);
            copyLayer();
        } else {
            clearOutput();
        }
        replay(mFrame, from, mFrame.size());
        if (mWholeValid && ++mWholeMisses >= kWholeMissesToRest) {
            // Frames that change all over: stop keeping the whole frame for a while.
            mWholeRestUntil = mFramesDrawn + kWholeRestFrames;
            mWholeMisses = 0;
        }
        mWholeValid = whole;
    }
    mCallsFromLayer = layer ? held : 0;
    if (whole) {
        flush();
        SDL_SetRenderTarget(mRenderer, nullptr);
        SDL_RenderSetClipRect(mRenderer, nullptr);
        SDL_RenderCopy(mRenderer, mWhole, nullptr, nullptr);
        applyClip();
    }
    mLastViewport = mViewport;
    std::swap(mLast, mFrame);
    mFrame.clear();
}

void SdlRenderer::clipsAfterLayer(std::size_t held, const SDL_Rect* within)
{
    SDL_Rect canvas = clipToPixels({ 0, 0, mViewport.designSize.width, mViewport.designSize.height });
    mClips.assign(1, within ? intersect(canvas, *within) : canvas);
    // The clips pushed inside the layer's part are still in force after it.
    for (std::size_t i = 0; i < held; ++i) {
        if (mFrame[i].kind == DrawList::Call::Kind::PushClip) {
            SDL_Rect rect = clipToPixels(mFrame[i].clip);
            mClips.push_back(intersect(mClips.back(), rect));
        } else if (mFrame[i].kind == DrawList::Call::Kind::PopClip && mClips.size() > 1) {
            mClips.pop_back();
        }
    }
}

bool SdlRenderer::keepWhole()
{
    if (mFramesDrawn < mWholeRestUntil) {
        mWholeValid = false;
        return false;
    }
    bool made = false;
    bool ok = outputTarget(mWhole, made);
    if (made) {
        mWholeValid = false;
    }
    if (!ok) {
        log(Priority::Warn, "SdlRenderer: cannot keep the last frame (%s); drawing frames whole", SDL_GetError());
        mWholeRestUntil = ~0ull;
    }
    return ok;
}

SDL_Rect SdlRenderer::boundsOf(const DrawList::Call& call) const
{
    float x0 = 1e9f;
    float y0 = 1e9f;
    float x1 = -1e9f;
    float y1 = -1e9f;
    auto add = [&](const Point& design) {
        SDL_FPoint p = toPixels(design);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    auto addQuad = [&](const Quad& q) {
        add(q.bottomLeft);
        add(q.bottomRight);
        add(q.topLeft);
        add(q.topRight);
    };
    switch (call.kind) {
    case DrawList::Call::Kind::Quad:
        addQuad(call.quad.corners);
        break;
    case DrawList::Call::Kind::Fill:
        addQuad(call.fill.corners);
        break;
    case DrawList::Call::Kind::Triangles:
        for (const Vertex& v : call.triangles.vertices) {
            add(v.position);
        }
        break;
    default:
        return { 0, 0, 0, 0 };
    }
    if (x1 < x0) {
        return { 0, 0, 0, 0 };
    }
    // Room for rounding to whole pixels and a turned copy's centring.
    int left = static_cast<int>(std::floor(x0)) - kRegionMargin;
    int top = static_cast<int>(std::floor(y0)) - kRegionMargin;
    int right = static_cast<int>(std::ceil(x1)) + kRegionMargin;
    int bottom = static_cast<int>(std::ceil(y1)) + kRegionMargin;
    return { left, top, right - left, bottom - top };
}

bool SdlRenderer::drawsTheSameClipped(const DrawList::Call& call) const
{
    if (call.kind == DrawList::Call::Kind::Fill) {
        const Quad& q = call.fill.corners;
        return q.bottomLeft.y == q.bottomRight.y && q.bottomLeft.x == q.topLeft.x; // a rectangle
    }
    if (call.kind != DrawList::Call::Kind::Quad) {
        return false; // triangles
    }
    const TexturedQuadDraw& draw = call.quad;
    if (draw.world.b != 0 || draw.world.c != 0) {
        // Turned: SDL's triangles start their steps at the clip's edge, which can change
        // a pixel's shade; a turned copy already made is a plain copy.
        auto* state = draw.texture ? static_cast<const TextureState*>(draw.texture->getHandle()) : nullptr;
        TurnedCopies::Key key;
        SDL_FPoint size;
        const TurnedCopies::Entry* entry
            = mTurning && state && turnedKey(*state, draw, key, size) ? mTurned.find(key) : nullptr;
        return entry && entry->made;
    }
    // A scaled copy cut by a clip is scaled from a rounded part of its picture, and a
    // flipped one goes through a picture of its own: either may move by a fraction of
    // a pixel. A copy pixel for pixel is the same, and so is a ready-scaled copy.
    SDL_Rect source;
    SDL_FRect to;
    int flip = uprightPlace(draw, source, to);
    auto* state = draw.texture ? static_cast<const TextureState*>(draw.texture->getHandle()) : nullptr;
    if (mTurning && state) {
        TurnedCopies::Key key;
        bool opaque = !draw.texture->hasAlpha() && draw.colour.a == 255 && draw.blend == BlendMode::Alpha;
        if (!opaque && scaledKey(*state, source, to, flip, key)) {
            const TurnedCopies::Entry* entry = mTurned.find(key);
            return entry && entry->made;
        }
    }
    if (draw.flipX || draw.flipY) {
        return false;
    }
    // SDL cuts the copy's size to whole pixels: 111.99 pixels is a scaled copy.
    return static_cast<int>(to.w) == source.w && static_cast<int>(to.h) == source.h;
}

long long SdlRenderer::joinRegions(std::vector<SDL_Rect>& regions)
{
    // Regions that overlap, or lie so close that one box round both adds little, become
    // one: every pixel is drawn again once at most.
    bool joined = true;
    while (joined) {
        joined = false;
        for (std::size_t i = 0; i < regions.size() && !joined; ++i) {
            for (std::size_t j = i + 1; j < regions.size(); ++j) {
                SDL_Rect both;
                SDL_UnionRect(&regions[i], &regions[j], &both);
                long long together = static_cast<long long>(both.w) * both.h;
                long long apart = static_cast<long long>(regions[i].w) * regions[i].h
                    + static_cast<long long>(regions[j].w) * regions[j].h;
                if (SDL_HasIntersection(&regions[i], &regions[j]) || together * 4 <= apart * 5) {
                    regions[i] = both;
                    regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                    joined = true;
                    break;
                }
            }
        }
    }
    long long area = 0;
    for (const SDL_Rect& region : regions) {
        area += static_cast<long long>(region.w) * region.h;
    }
    return area;
}

bool SdlRenderer::changedRegions(std::size_t from, std::vector<SDL_Rect>& out)
{
    out.clear();
    if (mFrame.size() != mLast.size() || !sameViewport(mViewport, mLastViewport)) {
        return false;
    }
    SDL_Rect output { 0, 0, mOutputWidth, mOutputHeight };
    long long area = 0;
    const long long most = static_cast<long long>(mOutputWidth) * mOutputHeight * kRegionsMostPercent / 100;
    mBounds.resize(mFrame.size());
    for (std::size_t i = 0; i < mFrame.size(); ++i) {
        const DrawList::Call& now = mFrame[i];
        const DrawList::Call& before = mLast[i];
        mBounds[i] = boundsOf(now);
        if (now == before) {
            continue;
        }
        auto isClip = [](const DrawList::Call& call) {
            return !drawsPixels(call.kind) && call.kind != DrawList::Call::Kind::Dropped;
        };
        if (isClip(now) || isClip(before)) {
            return false; // a clip changed: everything inside it may have
        }
        SDL_Rect region { 0, 0, 0, 0 };
        const SDL_Rect& a = mBounds[i];
        SDL_Rect b = boundsOf(before);
        if (!SDL_RectEmpty(&a) && !SDL_RectEmpty(&b)) {
            SDL_UnionRect(&a, &b, &region);
        } else {
            region = SDL_RectEmpty(&a) ? b : a;
        }
        SDL_Rect inside;
        if (!SDL_IntersectRect(&region, &output, &inside)) {
            continue;
        }
        out.push_back(inside);
        area = joinRegions(out);
        if (area > most || out.size() > kMostRegions) {
            return false; // about as cheap to draw the frame whole
        }
    }
    if (out.empty()) {
        return true; // the very same frame
    }
    // Every call drawn again into a region must come out as it would in the whole frame:
    // one that may not when cut is taken into the regions that would cut it, whole.
    for (int pass = 0; pass < kRegionGrowPasses; ++pass) {
        bool grown = false;
        for (std::size_t i = from; i < mFrame.size(); ++i) {
            const SDL_Rect& bounds = mBounds[i];
            if (SDL_RectEmpty(&bounds) || drawsTheSameClipped(mFrame[i])) {
                continue;
            }
            for (SDL_Rect& region : out) {
                SDL_Rect both;
                SDL_UnionRect(&region, &bounds, &both);
                if (SDL_HasIntersection(&region, &bounds) && !SDL_RectEquals(&both, &region)) {
                    SDL_IntersectRect(&both, &output, &region);
                    grown = true;
                }
            }
        }
        if (!grown) {
            return true;
        }
        area = joinRegions(out);
        if (area > most) {
            return false;
        }
    }
    return false;
}

void SdlRenderer::redrawRegion(const SDL_Rect& region, std::size_t from, bool layer)
{
    flush();
    SDL_RenderSetClipRect(mRenderer, &region);
    if (layer) {
        SDL_RenderCopy(mRenderer, mLayer, &region, &region);
    } else {
        SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 255);
        SDL_RenderFillRect(mRenderer, &region);
    }
    clipsAfterLayer(from, &region);
    applyClip();
    replay(mFrame, from, mFrame.size(), &region);
    flush();
}

void SdlRenderer::endFrame()
{
    if (mRecording && mRenderer) {
        drawRecorded();
    }
    flush();
    mClips.clear();
    if (mRenderer) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        // A queueing renderer rasterises only when asked; the frame's cost is counted
        // here rather than at the present.
        SDL_RenderFlush(mRenderer);
    }
    mLastFrameMs = static_cast<double>(SDL_GetPerformanceCounter() - mFrameStart) * 1000.0
        / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlRenderer::flush()
{
    if (mPending.indices.empty()) {
        return;
    }
    SDL_RenderGeometry(mRenderer, mPending.texture, mPending.vertices.data(),
        static_cast<int>(mPending.vertices.size()), mPending.indices.data(),
        static_cast<int>(mPending.indices.size()));
    ++mGeometryCalls;
    mPending.vertices.clear();
    mPending.indices.clear();
    mPending.texture = nullptr;
}

void SdlRenderer::queue(
    SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* corners, int count, bool quad)
{
    if (!mPending.indices.empty() && (mPending.texture != texture || mPending.blend != blend)) {
        flush();
    }
    if (mPending.indices.empty()) {
        mPending.texture = texture;
        mPending.blend = blend;
        if (!texture) {
            SDL_SetRenderDrawBlendMode(mRenderer, blend);
        }
    }
    int base = static_cast<int>(mPending.vertices.size());
    mPending.vertices.insert(mPending.vertices.end(), corners, corners + count);
    if (quad) {
        // Corners come bottom-left, bottom-right, top-left, top-right.
        for (int i : { 0, 1, 2, 2, 1, 3 }) {
            mPending.indices.push_back(base + i);
        }
    } else {
        for (int i = 0; i < count; ++i) {
            mPending.indices.push_back(base + i);
        }
    }
}

void SdlRenderer::prepare(TextureState& state, const Color4B& colour, SDL_BlendMode blend)
{
    if (state.mod.r != colour.r || state.mod.g != colour.g || state.mod.b != colour.b) {
        SDL_SetTextureColorMod(state.texture, colour.r, colour.g, colour.b);
        state.mod.r = colour.r;
        state.mod.g = colour.g;
        state.mod.b = colour.b;
    }
    if (state.mod.a != colour.a) {
        SDL_SetTextureAlphaMod(state.texture, colour.a);
        state.mod.a = colour.a;
    }
    if (state.blend != blend) {
        SDL_SetTextureBlendMode(state.texture, blend);
        state.blend = blend;
    }
}

void SdlRenderer::drawTexturedQuad(const TexturedQuadDraw& draw)
{
    if (mRecording) {
        if (draw.texture && draw.colour.a != 0) {
            mFrame.addQuad(draw, pictureOf(draw.texture));
        }
        return;
    }
    drawQuadNow(draw);
}

int SdlRenderer::uprightPlace(const TexturedQuadDraw& draw, SDL_Rect& source, SDL_FRect& to) const
{
    SDL_FPoint bl = toPixels(draw.corners.bottomLeft);
    SDL_FPoint tr = toPixels(draw.corners.topRight);
    int flip = SDL_FLIP_NONE;
    if ((tr.x < bl.x) != draw.flipX) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if ((tr.y > bl.y) != draw.flipY) {
        flip |= SDL_FLIP_VERTICAL;
    }
    to = { std::min(bl.x, tr.x), std::min(bl.y, tr.y), std::fabs(tr.x - bl.x), std::fabs(tr.y - bl.y) };
    source = { static_cast<int>(std::lround(draw.source.origin.x)), static_cast<int>(std::lround(draw.source.origin.y)),
        static_cast<int>(std::lround(draw.source.size.width)), static_cast<int>(std::lround(draw.source.size.height)) };
    return flip;
}

void SdlRenderer::drawQuadNow(const TexturedQuadDraw& draw)
{
    if (!mDrawing || !mRenderer || !draw.texture || draw.colour.a == 0) {
        return;
    }
    auto* state = static_cast<TextureState*>(draw.texture->getHandle());
    if (!state || state->width <= 0 || state->height <= 0) {
        return;
    }
    SDL_BlendMode blend = toSdl(draw.blend);
    const AffineTransform& w = draw.world;
    if (w.b == 0 && w.c == 0) {
        // Upright: a rectangle copy, without blending when nothing shows through.
        SDL_Rect src;
        SDL_FRect dst;
        int flip = uprightPlace(draw, src, dst);
        bool opaque = !draw.texture->hasAlpha() && draw.colour.a == 255 && draw.blend == BlendMode::Alpha;
        if (mTurning && !opaque && drawScaled(*state, draw, src, dst, flip)) {
            return;
        }
        flush();
        prepare(*state, draw.colour, opaque ? SDL_BLENDMODE_NONE : blend);
        SDL_RenderCopyExF(
            mRenderer, state->texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    if (mTurning && drawTurned(*state, draw)) {
        return;
    }
    SDL_FPoint coords[4];
    cornerCoords(draw, state->width, state->height, coords);
    SDL_Color colour = toSdl(draw.colour);
    SDL_Vertex corners[4] = {
        { toPixels(draw.corners.bottomLeft), colour, coords[0] },
        { toPixels(draw.corners.bottomRight), colour, coords[1] },
        { toPixels(draw.corners.topLeft), colour, coords[2] },
        { toPixels(draw.corners.topRight), colour, coords[3] },
    };
    // Geometry takes its tint from the vertices alone.
    if (mPending.indices.empty() || mPending.texture != state->texture || mPending.blend != blend) {
        flush();
        prepare(*state, { 255, 255, 255, 255 }, blend);
    }
    queue(state->texture, blend, corners, 4, true);
}

bool SdlRenderer::turnedKey(
    const TextureState& state, const TexturedQuadDraw& draw, TurnedCopies::Key& key, SDL_FPoint& size) const
{
    SDL_FPoint bl = toPixels(draw.corners.bottomLeft);
    SDL_FPoint br = toPixels(draw.corners.bottomRight);
    SDL_FPoint tl = toPixels(draw.corners.topLeft);
    // The quad's bottom edge and left edge, in pixels.
    float ex = br.x - bl.x;
    float ey = br.y - bl.y;
    float fx = tl.x - bl.x;
    float fy = tl.y - bl.y;
    float width = std::hypot(ex, ey);
    float height = std::hypot(fx, fy);
    if (width < 1 || height < 1 || width * width + height * height > 4 * kMaxTurnedRadius * kMaxTurnedRadius
        || std::fabs(ex * fx + ey * fy) > 0.01f * width * height) {
        return false; // too large to keep, or sheared
    }
    bool mirrored = ex * fy - ey * fx < 0;
    key.picture = state.picture;
    key.sourceX = static_cast<int>(std::lround(draw.source.origin.x));
    key.sourceY = static_cast<int>(std::lround(draw.source.origin.y));
    key.sourceWidth = static_cast<int>(std::lround(draw.source.size.width));
    key.sourceHeight = static_cast<int>(std::lround(draw.source.size.height));
    int step = static_cast<int>(std::lround(std::atan2(ey, ex) / kTwoPi * TurnedCopies::kSteps));
    key.step = (step % TurnedCopies::kSteps + TurnedCopies::kSteps) % TurnedCopies::kSteps;
    key.width16 = static_cast<int>(std::lround(width * 16));
    key.height16 = static_cast<int>(std::lround(height * 16));
    key.flags = (draw.flipX ? 1 : 0) | (draw.flipY ? 2 : 0) | (mirrored ? 4 : 0);
    size = { width, height };
    return true;
}

void SdlRenderer::drawCopy(const TurnedCopies::Entry& entry, const TexturedQuadDraw& draw, const SDL_Rect& dst)
{
    flush();
    SDL_SetTextureColorMod(entry.texture, draw.colour.r, draw.colour.g, draw.colour.b);
    SDL_SetTextureAlphaMod(entry.texture, draw.colour.a);
    SDL_SetTextureBlendMode(entry.texture, toSdl(draw.blend));
    SDL_RenderCopy(mRenderer, entry.texture, nullptr, &dst);
}

bool SdlRenderer::scaledKey(const TextureState& state, const SDL_Rect& source, const SDL_FRect& to, int flip,
    TurnedCopies::Key& key) const
{
    // SDL cuts the copy's size to whole pixels.
    int width = static_cast<int>(to.w);
    int height = static_cast<int>(to.h);
    if (width < 1 || height < 1 || width > kBoardSide || height > kBoardSide
        || (width == source.w && height == source.h)) {
        return false; // a plain copy already, or too large to keep
    }
    key.picture = state.picture;
    key.sourceX = source.x;
    key.sourceY = source.y;
    key.sourceWidth = source.w;
    key.sourceHeight = source.h;
    key.step = kScaledStep;
    key.width16 = width * 16;
    key.height16 = height * 16;
    key.flags = flip;
    return true;
}

bool SdlRenderer::drawScaled(
    TextureState& state, const TexturedQuadDraw& draw, const SDL_Rect& source, const SDL_FRect& to, int flip)
{
    TurnedCopies::Key key;
    if (!scaledKey(state, source, to, flip, key)) {
        return false;
    }
    TurnedCopies::Entry& entry = mTurned.ask(key);
    int width = key.width16 / 16;
    int height = key.height16 / 16;
    if (!entry.made) {
        // Made when asked for at the same size again: a sprite growing or shrinking
        // would leave copies used once.
        if (entry.asked < 2 || mMadeThisFrame >= kMostMadeAFrame) {
            return false;
        }
        ++mMadeThisFrame;
        SDL_Rect from = source;
        if (!makeTurned(state, nullptr, width, height, entry, &from, flip)) {
            log(Priority::Warn, "SdlRenderer: no scaled copies (%s); drawing every copy", SDL_GetError());
            mTurning = false;
            mTurned.clear();
            return false;
        }
    }
    if (!entry.texture) {
        return true;
    }
    SDL_Rect dst { static_cast<int>(to.x) + entry.inside.x, static_cast<int>(to.y) + entry.inside.y, entry.inside.w,
        entry.inside.h };
    drawCopy(entry, draw, dst);
    return true;
}

bool SdlRenderer::drawTurned(TextureState& state, const TexturedQuadDraw& draw)
{
    TurnedCopies::Key key;
    SDL_FPoint size;
    if (!turnedKey(state, draw, key, size)) {
        return false;
    }
    float width = size.x;
    float height = size.y;
    bool mirrored = (key.flags & 4) != 0;
    SDL_FPoint bl = toPixels(draw.corners.bottomLeft);
    SDL_FPoint tr = toPixels(draw.corners.topRight);
    TurnedCopies::Entry& entry = mTurned.ask(key);
    if (!entry.made) {
        // A picture at its own size is made at once; one growing or shrinking is made when
        // it is asked for at the same size again.
        float ownWidth = draw.local.size.width * mViewport.scaleX * mOutputScaleX;
        float ownHeight = draw.local.size.height * mViewport.scaleY * mOutputScaleY;
        bool ownSize = std::fabs(width - ownWidth) < 0.1f && std::fabs(height - ownHeight) < 0.1f;
        if ((!ownSize && entry.asked < 2) || mMadeThisFrame >= kMostMadeAFrame) {
            return false;
        }
        ++mMadeThisFrame;
        // The quad again at the rounded turn and size, about the copy's centre.
        float turn = static_cast<float>(key.step) * kTwoPi / TurnedCopies::kSteps;
        float w = static_cast<float>(key.width16) / 16;
        float h = static_cast<float>(key.height16) / 16;
        float side = mirrored ? -1.0f : 1.0f;
        SDL_FPoint e { std::cos(turn) * w, std::sin(turn) * w };
        SDL_FPoint f { -std::sin(turn) * h * side, std::cos(turn) * h * side };
        int boxWidth = static_cast<int>(std::ceil(std::fabs(e.x) + std::fabs(f.x))) + 2;
        int boxHeight = static_cast<int>(std::ceil(std::fabs(e.y) + std::fabs(f.y))) + 2;
        float cx = static_cast<float>(boxWidth) / 2;
        float cy = static_cast<float>(boxHeight) / 2;
        SDL_FPoint coords[4];
        cornerCoords(draw, state.width, state.height, coords);
        SDL_Color white { 255, 255, 255, 255 };
        SDL_Vertex corners[4] = {
            { { cx - e.x / 2 - f.x / 2, cy - e.y / 2 - f.y / 2 }, white, coords[0] },
            { { cx + e.x / 2 - f.x / 2, cy + e.y / 2 - f.y / 2 }, white, coords[1] },
            { { cx - e.x / 2 + f.x / 2, cy - e.y / 2 + f.y / 2 }, white, coords[2] },
            { { cx + e.x / 2 + f.x / 2, cy + e.y / 2 + f.y / 2 }, white, coords[3] },
        };
        if (!makeTurned(state, corners, boxWidth, boxHeight, entry)) {
            log(Priority::Warn, "SdlRenderer: no turned copies (%s); drawing every turn", SDL_GetError());
            mTurning = false;
            mTurned.clear();
            return false;
        }
    }
    if (!entry.texture) {
        return true; // nothing of it shows
    }
    // The box centred where the quad's centre is, to the nearest pixel.
    float mx = (bl.x + tr.x) / 2;
    float my = (bl.y + tr.y) / 2;
    SDL_Rect dst { static_cast<int>(std::lround(mx - static_cast<float>(entry.width) / 2)) + entry.inside.x,
        static_cast<int>(std::lround(my - static_cast<float>(entry.height) / 2)) + entry.inside.y, entry.inside.w,
        entry.inside.h };
    drawCopy(entry, draw, dst);
    return true;
}

bool SdlRenderer::makeTurned(TextureState& state, const SDL_Vertex* corners, int width, int height,
    TurnedCopies::Entry& entry, const SDL_Rect* source, int flip)
{
    flush();
    int side = kBoardSide;
    if (!mTurnBoard) {
        mTurnBoard = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
        if (!mTurnBoard) {
            return false;
        }
    }
    // Turned on a board of its own, wherever the frame is being drawn now (the window or
    // the cached layer), with the picture's own pixels, alpha and all: tint and blend
    // come when the copy is drawn.
    SDL_Texture* target = SDL_GetRenderTarget(mRenderer);
    SDL_SetRenderTarget(mRenderer, mTurnBoard);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(mRenderer, 0, 0, 0, 0);
    SDL_RenderClear(mRenderer);
    prepare(state, { 255, 255, 255, 255 }, SDL_BLENDMODE_NONE);
    if (source) {
        // Scaled by SDL as a copy straight to the window would be.
        SDL_Rect to { 0, 0, width, height };
        SDL_RenderCopyEx(mRenderer, state.texture, source, &to, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    } else {
        static const int kIndices[] = { 0, 1, 2, 2, 1, 3 };
        SDL_RenderGeometry(mRenderer, state.texture, corners, 4, kIndices, 6);
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    SDL_Rect box { 0, 0, width, height };
    bool read = SDL_RenderReadPixels(mRenderer, &box, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) == 0;
    SDL_SetRenderTarget(mRenderer, target);
    applyClip();
    if (!read) {
        return false;
    }
    // Only the part that shows is kept and drawn: a round ball fills little more than
    // half of its turned box.
    int x0 = width;
    int y0 = height;
    int x1 = -1;
    int y1 = -1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels[static_cast<std::size_t>(y * width + x)] >> 24) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    if (x1 < 0) {
        mTurned.hold(entry, nullptr, width, height, {});
        return true;
    }
    SDL_Rect inside { x0, y0, x1 - x0 + 1, y1 - y0 + 1 };
    SDL_Texture* copy
        = SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, inside.w, inside.h);
    if (!copy
        || SDL_UpdateTexture(copy, nullptr, &pixels[static_cast<std::size_t>(y0 * width + x0)], width * 4) != 0) {
        if (copy) {
            SDL_DestroyTexture(copy);
        }
        return false;
    }
    mTurned.hold(entry, copy, width, height, inside);
    return true;
}

void SdlRenderer::drawTriangles(const TrianglesDraw& draw)
{
    if (mRecording) {
        if (draw.vertices.size() >= 3) {
            mFrame.addTriangles(draw, pictureOf(draw.texture));
        }
        return;
    }
    drawTrianglesNow(draw);
}

void SdlRenderer::drawTrianglesNow(const TrianglesDraw& draw)
{
    if (!mDrawing || !mRenderer || draw.vertices.size() < 3) {
        return;
    }
    TextureState* state = draw.texture ? static_cast<TextureState*>(draw.texture->getHandle()) : nullptr;
    if (draw.texture && (!state || state->width <= 0 || state->height <= 0)) {
        return;
    }
    SDL_BlendMode blend = toSdl(draw.blend);
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(draw.vertices.size());
    for (const Vertex& v : draw.vertices) {
        SDL_FPoint uv { 0, 0 };
        if (state) {
            uv = { v.texCoord.x / static_cast<float>(state->width),
                v.texCoord.y / static_cast<float>(state->height) };
        }
        vertices.push_back({ toPixels(v.position), toSdl(v.colour), uv });
    }
    SDL_Texture* texture = state ? state->texture : nullptr;
    if (mPending.indices.empty() || mPending.texture != texture || mPending.blend != blend) {
        flush();
        if (state) {
            prepare(*state, { 255, 255, 255, 255 }, blend);
        }
    }
    int count = static_cast<int>(vertices.size() / 3 * 3);
    queue(texture, blend, vertices.data(), count, false);
}

void SdlRenderer::fillQuad(const FilledQuadDraw& draw)
{
    if (mRecording) {
        if (draw.colour.a != 0) {
            mFrame.addFill(draw);
        }
        return;
    }
    fillQuadNow(draw);
}

void SdlRenderer::fillQuadNow(const FilledQuadDraw& draw)
{
    if (!mDrawing || !mRenderer || draw.colour.a == 0) {
        return;
    }
    const Quad& q = draw.corners;
    SDL_BlendMode blend = draw.colour.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (q.bottomLeft.y == q.bottomRight.y && q.bottomLeft.x == q.topLeft.x) {
        SDL_FPoint bl = toPixels(q.bottomLeft);
        SDL_FPoint tr = toPixels(q.topRight);
        SDL_FRect rect { std::min(bl.x, tr.x), std::min(bl.y, tr.y), std::fabs(tr.x - bl.x),
            std::fabs(tr.y - bl.y) };
        flush();
        SDL_SetRenderDrawBlendMode(mRenderer, blend);
        SDL_SetRenderDrawColor(mRenderer, draw.colour.r, draw.colour.g, draw.colour.b, draw.colour.a);
        SDL_RenderFillRectF(mRenderer, &rect);
        return;
    }
    SDL_Color colour = toSdl(draw.colour);
    SDL_Vertex corners[4] = {
        { toPixels(q.bottomLeft), colour, { 0, 0 } },
        { toPixels(q.bottomRight), colour, { 0, 0 } },
        { toPixels(q.topLeft), colour, { 0, 0 } },
        { toPixels(q.topRight), colour, { 0, 0 } },
    };
    queue(nullptr, SDL_BLENDMODE_BLEND, corners, 4, true);
}

void SdlRenderer::pushClip(const Rect& designRect)
{
    if (mRecording) {
        mFrame.addPushClip(designRect);
        return;
    }
    pushClipNow(designRect);
}

void SdlRenderer::pushClipNow(const Rect& designRect)
{
    if (!mRenderer) {
        return;
    }
    flush();
    SDL_Rect rect = clipToPixels(designRect);
    mClips.push_back(mClips.empty() ? rect : intersect(mClips.back(), rect));
    applyClip();
}

void SdlRenderer::popClip()
{
    if (mRecording) {
        mFrame.addPopClip();
        return;
    }
    popClipNow();
}

void SdlRenderer::popClipNow()
{
    if (!mRenderer) {
        return;
    }
    flush();
    if (mClips.size() > 1) {
        mClips.pop_back();
    } else {
        logAssert("platform/SdlRenderer", "popClip", __LINE__);
    }
    applyClip();
}

void* SdlRenderer::createTexture(const DecodedImage& image)
{
    if (!mRenderer || image.width <= 0 || image.height <= 0) {
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    bool ownSurface = false;
    if (image.native) {
        surface = static_cast<SDL_Surface*>(image.native.get());
    } else if (image.rgba.size() >= static_cast<std::size_t>(image.width) * image.height * 4) {
        surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width,
            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
        ownSurface = true;
    } else {
        // A size without pixels (a header-only decoder): white, so the layout shows.
        surface = SDL_CreateRGBSurfaceWithFormat(0, image.width, image.height, 32, mPixelFormat);
        if (surface) {
            SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
        }
        ownSurface = true;
    }
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(mRenderer, surface) : nullptr;
    if (ownSurface && surface) {
        SDL_FreeSurface(surface);
    }
    if (!texture) {
        log(Priority::Error, "SdlRenderer: cannot upload a %dx%d image: %s", image.width, image.height,
            SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    auto* state = new TextureState;
    state->texture = texture;
    state->picture = mNextPicture++;
    SDL_QueryTexture(texture, nullptr, nullptr, &state->width, &state->height);
    ++mLiveTextures;
    return state;
}

void SdlRenderer::destroyTexture(void* handle)
{
    auto* state = static_cast<TextureState*>(handle);
    if (!state) {
        return;
    }
    if (mPending.texture == state->texture) {
        flush();
    }
    // Going in the middle of a frame that is still being gathered.
    mFrame.dropPicture(state->picture);
    mTurned.dropPicture(state->picture);
    SDL_DestroyTexture(state->texture);
    delete state;
    --mLiveTextures;
}

SDL_Texture* SdlRenderer::sdlTexture(const Texture2D* texture)
{
    auto* state = texture ? static_cast<const TextureState*>(texture->getHandle()) : nullptr;
    return state ? state->texture : nullptr;
}

SDL_Surface* SdlRenderer::readPixels(float scale) const
{
    if (!mRenderer) {
        return nullptr;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!whole) {
        return nullptr;
    }
    if (SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_ARGB8888, whole->pixels, whole->pitch)
        != 0) {
        SDL_FreeSurface(whole);
        return nullptr;
    }
    if (scale <= 0 || mViewport.designSize.width <= 0 || mViewport.designSize.height <= 0) {
        return whole;
    }
    // The canvas alone, one design point to `scale` pixels.
    SDL_Rect canvas = clipToPixels({ 0, 0, mViewport.designSize.width, mViewport.designSize.height });
    SDL_Rect inside = intersect({ 0, 0, width, height }, canvas);
    int outWidth = std::max(1, static_cast<int>(std::lround(mViewport.designSize.width * scale)));
    int outHeight = std::max(1, static_cast<int>(std::lround(mViewport.designSize.height * scale)));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, outWidth, outHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && inside.w > 0 && inside.h > 0) {
        if (inside.w == outWidth && inside.h == outHeight) {
            SDL_BlitSurface(whole, &inside, out, nullptr);
        } else {
            SDL_SoftStretchLinear(whole, &inside, out, nullptr);
        }
    }
    SDL_FreeSurface(whole);
    return out;
}

bool SdlRenderer::saveScreenshot(const std::string& path, float scale) const
{
    SDL_Surface* frame = readPixels(scale);
    // A screenshot is what the player sees: no alpha channel.
    SDL_Surface* pixels = frame ? SDL_ConvertSurfaceFormat(frame, SDL_PIXELFORMAT_RGB24, 0) : nullptr;
    if (frame) {
        SDL_FreeSurface(frame);
    }
    if (!pixels) {
        log(Priority::Error, "SdlRenderer: cannot read the frame for %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // The picture is made in memory and written whole: a full disk must not leave a
    // cut picture behind under the name asked for, nor pass for a saved one.
    std::vector<uint8_t> png;
    SDL_RWops* sink = SDL_AllocRW();
    bool ok = sink != nullptr;
    if (sink) {
        sink->hidden.unknown.data1 = &png;
        sink->size = [](SDL_RWops*) -> Sint64 { return -1; };
        sink->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
        sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
        sink->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
            auto* out = static_cast<std::vector<uint8_t>*>(rw->hidden.unknown.data1);
            const auto* bytes = static_cast<const uint8_t*>(data);
            out->insert(out->end(), bytes, bytes + size * count);
            return count;
        };
        sink->close = [](SDL_RWops* rw) -> int {
            SDL_FreeRW(rw);
            return 0;
        };
        ok = IMG_SavePNG_RW(pixels, sink, 1) == 0;
    }
    std::string error = ok ? "" : IMG_GetError();
    ok = ok && OutputFile::writeWhole(path, png.data(), png.size(), error);
    if (!ok) {
        log(Priority::Error, "SdlRenderer: cannot write %s: %s", path.c_str(), error.c_str());
    }
    SDL_FreeSurface(pixels);
    return ok;
}

} // namespace plat::sdl
