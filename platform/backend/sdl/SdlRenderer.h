#pragma once

#include "platform/backend/sdl/DrawList.h"
#include "platform/backend/sdl/TurnedCopies.h"
#include "platform/core/Renderer.h"

#include <SDL.h>

#include <string>
#include <vector>

namespace plat::sdl {

// The tree's draw calls on an SDL_Renderer: a window's (accelerated or software) or
// an offscreen RGBA surface drawn by SDL's software renderer, for headless runs and
// tests. Rotated and sheared quads of one texture go out together as one geometry
// call; plain upright ones take SDL's rectangle copy, and opaque ones skip blending.
//
// Drawing in software, the frame's calls are kept until its end: the calls from the
// start of the frame that are the same as the frame before (the level's background and
// its covers, a screen standing still under a dim or a pause) are drawn once into a
// cached layer, which the following frames copy whole before drawing the rest.
//
// A window's software renderer also draws small turned pictures (the rolling balls, the
// eddies) as plain copies of ready-turned pictures, their turn rounded to 1/128 of a
// full turn: less than a pixel at their rim; and small scaled pictures as plain copies of
// pictures SDL scaled once, the very pixels it gives scaling each time. The offscreen
// canvas draws every turn exactly, so headless screenshots do not depend on what was
// drawn before.
//
// And it keeps the last frame whole: when little changed, only the regions round the
// changes are drawn again (over the cached layer), cut to each region, so that a screen
// standing still under a full-screen dim is not dimmed again every frame.
class SdlRenderer : public Renderer {
public:
    // Draws through `renderer`, which stays the caller's.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // An offscreen canvas of `width` × `height` pixels; isValid() tells whether it opened.
    static SdlRenderer* createOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    bool isValid() const { return mRenderer != nullptr; }
    SDL_Renderer* sdlRenderer() const { return mRenderer; }
    // The offscreen canvas; nullptr for a window.
    SDL_Surface* surface() const { return mSurface; }
    // What the decoder should convert images to, so upload is a plain copy.
    Uint32 preferredPixelFormat() const { return mPixelFormat; }

    // While off, draw calls are dropped (catch-up steps draw nothing); uploads go on.
    void setDrawing(bool on) { mDrawing = on; }
    bool isDrawing() const { return mDrawing; }
    // The cached layer; on by default for a software renderer, never for a GPU, which
    // draws everything each frame faster than it could copy a layer.
    void setLayerCaching(bool on);
    bool isLayerCaching() const { return mLayers; }
    // Small turned and scaled pictures as ready-made copies; on by default for a window's
    // software renderer only.
    void setTurnedCopies(bool on);
    bool isTurningCopies() const { return mTurning; }
    const TurnedCopies& turnedCopies() const { return mTurned; }
    // Calls of the last frame that came from the cached layer, and how often the layer
    // was drawn again so far.
    std::size_t callsFromLayer() const { return mCallsFromLayer; }
    unsigned long long layerRedraws() const { return mLayerRedraws; }
    // The regions the last frame drew again over the frame before; 0 when it drew whole.
    std::size_t regionsDrawn() const { return mRegionsDrawn; }

    void beginFrame(const Viewport& viewport) override;
    void endFrame() override;
    void drawTexturedQuad(const TexturedQuadDraw& draw) override;
    void drawTriangles(const TrianglesDraw& draw) override;
    void fillQuad(const FilledQuadDraw& draw) override;
    void pushClip(const Rect& designRect) override;
    void popClip() override;
    void* createTexture(const DecodedImage& image) override;
    void destroyTexture(void* handle) override;

    // The pixels of the last frame, at the output's size (scale 0) or scaled so that
    // one design point is `scale` pixels. Caller frees the surface.
    SDL_Surface* readPixels(float scale = 0) const;
    // Writes readPixels(scale) as a PNG; false with a log line when it cannot.
    bool saveScreenshot(const std::string& path, float scale = 0) const;

    // The SDL texture behind a texture this renderer made (nullptr for none).
    static SDL_Texture* sdlTexture(const Texture2D* texture);

    unsigned liveTextures() const { return mLiveTextures; }
    // Frames begun so far; the host presents only when the director drew.
    unsigned long long framesDrawn() const { return mFramesDrawn; }
    // Geometry calls issued in the last frame (each may hold many quads).
    unsigned geometryCalls() const { return mGeometryCalls; }
    // From the start of the last frame to its end: the tree walk and the rasteriser.
    double lastFrameMs() const { return mLastFrameMs; }

private:
    struct TextureState;
    struct Pending {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    void drawQuadNow(const TexturedQuadDraw& draw);
    // An upright quad as SDL copies it: the picture's part, the place in pixels, and the
    // flips (returned).
    int uprightPlace(const TexturedQuadDraw& draw, SDL_Rect& source, SDL_FRect& to) const;
    // Draws a turned quad from its ready-turned copy; false when it is not one to copy.
    bool drawTurned(TextureState& state, const TexturedQuadDraw& draw);
    // The key of a quad's turned copy and its drawn size in pixels; false for one not kept.
    bool turnedKey(const TextureState& state, const TexturedQuadDraw& draw, TurnedCopies::Key& key,
        SDL_FPoint& size) const;
    // Draws an upright quad scaled from its ready-scaled copy; false when it is not one to copy.
    bool drawScaled(TextureState& state, const TexturedQuadDraw& draw, const SDL_Rect& source, const SDL_FRect& to,
        int flip);
    bool scaledKey(const TextureState& state, const SDL_Rect& source, const SDL_FRect& to, int flip,
        TurnedCopies::Key& key) const;
    // Makes the entry's copy: the quad `corners` turned, or with `source` the picture's part
    // scaled to `width` × `height`.
    bool makeTurned(TextureState& state, const SDL_Vertex* corners, int width, int height, TurnedCopies::Entry& entry,
        const SDL_Rect* source = nullptr, int flip = 0);
    void drawTrianglesNow(const TrianglesDraw& draw);
    void fillQuadNow(const FilledQuadDraw& draw);
    void pushClipNow(const Rect& designRect);
    void popClipNow();
    // With `within`, only the calls of this frame that draw into that region.
    void replay(const DrawList& calls, std::size_t from, std::size_t to, const SDL_Rect* within = nullptr);
    // A ready-made copy, tinted and blended as the quad asks.
    void drawCopy(const TurnedCopies::Entry& entry, const TexturedQuadDraw& draw, const SDL_Rect& dst);
    // The clips in force after the layer's part of this frame, all cut to `within`.
    void clipsAfterLayer(std::size_t held, const SDL_Rect* within);
    // The last frame, kept whole to redraw only what changed; false while it is not kept.
    bool keepWhole();
    // Where a call draws, in output pixels with a margin; empty for a clip.
    SDL_Rect boundsOf(const DrawList::Call& call) const;
    // Whether a call cut by a clip draws the very pixels it draws uncut.
    bool drawsTheSameClipped(const DrawList::Call& call) const;
    // The regions of the kept frame to draw again; false when the frame must be drawn whole.
    bool changedRegions(std::size_t from, std::vector<SDL_Rect>& out);
    void redrawRegion(const SDL_Rect& region, std::size_t from, bool layer);
    // Joins overlapping regions; their area.
    static long long joinRegions(std::vector<SDL_Rect>& regions);
    // The frame's calls, through the cached layer where it holds their start.
    void drawRecorded();
    bool ensureLayer();
    // `texture` as a drawing target of the output's size, made anew (`made`) when it is
    // not one; false when it cannot be made.
    bool outputTarget(SDL_Texture*& texture, bool& made);
    void copyLayer();
    void clearOutput();
    static unsigned long long pictureOf(const Texture2D* texture);
    SDL_FPoint toPixels(const Point& design) const;
    SDL_Rect clipToPixels(const Rect& design) const;
    void applyClip();
    void flush();
    void queue(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* corners, int count, bool quad);
    void prepare(TextureState& state, const Color4B& colour, SDL_BlendMode blend);

    SDL_Renderer* mRenderer = nullptr;
    SDL_Surface* mSurface = nullptr;
    bool mOwnsRenderer = false;
    Uint32 mPixelFormat = SDL_PIXELFORMAT_ARGB8888;
    Viewport mViewport;
    float mOutputScaleX = 1;
    float mOutputScaleY = 1;
    int mOutputWidth = 0;
    int mOutputHeight = 0;
    std::vector<SDL_Rect> mClips; // the canvas first, then every pushed clip
    Pending mPending;
    bool mDrawing = true;
    unsigned mLiveTextures = 0;
    unsigned mGeometryCalls = 0;
    unsigned long long mFramesDrawn = 0;
    Uint64 mFrameStart = 0;
    double mLastFrameMs = 0;
    bool mSoftware = false;
    bool mLayers = false;
    bool mRecording = false;
    DrawList mFrame; // this frame's calls, while recording
    DrawList mLast; // the frame before's
    DrawList mInLayer; // what the cached layer holds
    SDL_Texture* mLayer = nullptr;
    std::size_t mCallsFromLayer = 0;
    static constexpr unsigned kWholeMissesToRest = 20;
    static constexpr unsigned long long kWholeRestFrames = 120;
    SDL_Texture* mWhole = nullptr; // the last frame, while only its changes are drawn
    bool mWholeValid = false;
    bool mWholeTurning = false;
    unsigned mWholeMisses = 0;
    unsigned long long mWholeRestUntil = 0;
    std::size_t mRegionsDrawn = 0;
    Viewport mLastViewport;
    std::vector<SDL_Rect> mBounds; // of this frame's calls
    unsigned long long mLayerRedraws = 0;
    unsigned long long mNextPicture = 1;
    bool mTurning = false;
    TurnedCopies mTurned;
    SDL_Texture* mTurnBoard = nullptr; // where copies are turned
    unsigned mMadeThisFrame = 0;
};

} // namespace plat::sdl
