#pragma once

#include "platform/core/TextRasterizer.h"

#include <SDL_ttf.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plat::sdl {

// Text through SDL_ttf. Every font name (the game asks for "AppleGothic") maps to a
// chain of faces: DejaVu Sans for Latin, then WenQuanYi Micro Hei for Chinese.
// SDL_ttf draws with one face at a time, so the text is cut into runs by which face
// has each glyph, and the runs of a line share one baseline.
class SdlTextRasterizer : public TextRasterizer {
public:
    // Faces in fallback order. Without a list the faces are looked up at the first
    // use, in <resources>/fonts/ and then in the system's font folders, so the resource
    // root may be set after the rasterizer is made.
    explicit SdlTextRasterizer(std::vector<std::string> faceFiles = {});
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    bool rasterize(
        const std::string& utf8, const TextStyle& style, float contentScale, DecodedImage& out) override;

    // The face files that opened, in fallback order.
    const std::vector<std::string>& faces();
    static std::vector<std::string> defaultFaceFiles();

private:
    struct Run {
        std::size_t face;
        std::string text;
    };
    using Line = std::vector<Run>;

    TTF_Font* font(std::size_t face, int pixels);
    std::size_t faceFor(char32_t codepoint, int pixels);
    int widthOf(const Line& line, int pixels);
    std::vector<Line> layout(const std::string& utf8, int pixels, int wrapWidth);

    std::vector<std::string> mFaceFiles;
    std::map<std::pair<std::size_t, int>, TTF_Font*> mFonts;
    bool mReady = false;
    bool mFacesKnown = false;
};

} // namespace plat::sdl
