/*
 * Turns a UTF-8 string into an RGBA picture of white glyphs on a transparent ground, using
 * SDL_ttf. The work starts in rasterize, which has layout cut the text into lines of runs, one
 * font face to a run, then measures the lines, places them on a canvas and copies the pixels out.
 * A face is an index into the list of font files, and the first file that has a glyph draws it.
 * Opened fonts are shared through a cache by face and pixel size until the rasterizer is
 * destroyed. The list may be filled late, so faces() has to run before anything indexes it.
 */
#include "platform/backend/sdl/SdlTextRasterizer.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat::sdl {

namespace {

// One code point from `text` at `i`, moving `i` past it; bad bytes read as U+FFFD.
char32_t nextCodepoint(const std::string& text, std::size_t& i)
{
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    // The lead byte's top bits give the number of continuation bytes, -1 for a byte that cannot
    // start a character. For E4 B8 AD, E4 >> 4 is 14, so two follow.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text counts as bad too. Only one byte is skipped, so
    // the next call tries the following byte as a new start.
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload: E4 & 0x0F is 4, then B8 and AD add six bits each,
    // giving 0x138 and finally 0x4E2D.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + static_cast<std::size_t>(k)) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + static_cast<std::size_t>(k)) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

// Chinese text may break between any two characters, Latin only at spaces.
bool breaksAnywhere(char32_t cp)
{
    // U+FFFD lies outside both ranges, so a bad byte stays within the word around it.
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFFEF);
}

// Asked of the file system, not read: a page fetches a font that is not in its first
// download only when it is first opened.
bool fileExists(const std::string& path)
{
    return FileUtils::getInstance()->isFileExist(path);
}

} // namespace

// The order is the order of preference. A face with neither file is left out, so the later ones
// move down an index; the list can come back empty, and rasterize then returns false.
std::vector<std::string> SdlTextRasterizer::defaultFaceFiles()
{
    struct Face {
        const char* bundled;
        const char* system;
    } const faces[] = {
        { "fonts/DejaVuSans.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" },
        { "fonts/wqy-microhei.ttc", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" },
    };
    std::vector<std::string> files;
    std::string root = FileUtils::getInstance()->getResourceRoot();
    if (!root.empty() && root.back() != '/') {
        root += '/';
    }
    for (const Face& face : faces) {
        std::string bundled = root + face.bundled;
        if (!root.empty() && fileExists(bundled)) {
            files.push_back(bundled);
        } else if (fileExists(face.system)) {
            files.push_back(face.system);
        } else {
            log(Priority::Warn, "SdlTextRasterizer: no font file %s nor %s", bundled.c_str(), face.system);
        }
    }
    return files;
}

// The flag reads the member, as the parameter has been moved from by then; mFaceFiles must
// therefore stay declared before mFacesKnown. An empty list puts the search off until faces() is
// called.
SdlTextRasterizer::SdlTextRasterizer(std::vector<std::string> faceFiles)
    : mFaceFiles(std::move(faceFiles))
    , mFacesKnown(!mFaceFiles.empty())
{
    // SDL_ttf counts its starts: every rasterizer starts and stops it once.
    if (TTF_Init() != 0) {
        log(Priority::Error, "SdlTextRasterizer: cannot start SDL_ttf: %s", TTF_GetError());
        return;
    }
    mReady = true;
}

SdlTextRasterizer::~SdlTextRasterizer()
{
    // Fonts are closed before SDL_ttf is stopped. Null entries stand for files that did not open.
    for (auto& [key, font] : mFonts) {
        if (font) {
            TTF_CloseFont(font);
        }
    }
    if (mReady) {
        TTF_Quit();
    }
}

const std::vector<std::string>& SdlTextRasterizer::faces()
{
    if (!mFacesKnown) {
        // Set whatever the search finds, so an empty result is not searched for, or warned about,
        // again.
        mFacesKnown = true;
        mFaceFiles = defaultFaceFiles();
    }
    return mFaceFiles;
}

TTF_Font* SdlTextRasterizer::font(std::size_t face, int pixels)
{
    auto key = std::make_pair(face, pixels);
    auto it = mFonts.find(key);
    if (it != mFonts.end()) {
        return it->second;
    }
    TTF_Font* opened = TTF_OpenFont(mFaceFiles[face].c_str(), pixels);
    if (!opened) {
        log(Priority::Error, "SdlTextRasterizer: cannot open %s: %s", mFaceFiles[face].c_str(),
            TTF_GetError());
    }
    // A failed opening is kept as nullptr, so it is tried and logged once per face and size.
    // Callers must check for null.
    mFonts[key] = opened;
    return opened;
}

std::size_t SdlTextRasterizer::faceFor(char32_t codepoint, int pixels)
{
    for (std::size_t face = 0; face < mFaceFiles.size(); ++face) {
        TTF_Font* f = font(face, pixels);
        if (f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(codepoint))) {
            return face;
        }
    }
    // No face has the glyph: the first one draws whatever it shows for a missing character.
    return 0;
}

int SdlTextRasterizer::widthOf(const Line& line, int pixels)
{
    int total = 0;
    for (const Run& run : line) {
        int w = 0;
        if (TTF_Font* f = font(run.face, pixels); f && TTF_SizeUTF8(f, run.text.c_str(), &w, nullptr) == 0) {
            total += w;
        }
    }
    return total;
}

std::vector<SdlTextRasterizer::Line> SdlTextRasterizer::layout(
    const std::string& utf8, int pixels, int wrapWidth)
{
    // Words first (a word is a run of Latin letters, or one Chinese character, with
    // the spaces after it), then words onto lines as long as they fit.
    struct Piece {
        std::string text;
        std::vector<std::pair<std::size_t, std::string>> runs;
        bool newline = false;
    };
    // One empty piece to begin with, so that back() is valid; pieces left empty are skipped when
    // lines are filled.
    std::vector<Piece> pieces(1);
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::size_t start = i;
        char32_t cp = nextCodepoint(utf8, i);
        std::string glyph = utf8.substr(start, i - start);
        if (cp == '\n') {
            pieces.push_back({});
            pieces.back().newline = true;
            pieces.push_back({});
            continue;
        }
        Piece* piece = &pieces.back();
        bool endsInSpace = !piece->text.empty() && piece->text.back() == ' ';
        // A word ends where a character other than a space follows a space, so several spaces stay
        // with the word before them. "Hi 中文" becomes "Hi ", "中" and "文".
        if ((breaksAnywhere(cp) || (endsInSpace && cp != ' ')) && !piece->text.empty()) {
            pieces.push_back({});
            // Taken again because push_back may have moved the pieces.
            piece = &pieces.back();
        }
        std::size_t face = faceFor(cp, pixels);
        if (piece->runs.empty() || piece->runs.back().first != face) {
            piece->runs.emplace_back(face, std::string());
        }
        piece->runs.back().second += glyph;
        piece->text += glyph;
        if (breaksAnywhere(cp)) {
            pieces.push_back({});
        }
    }
    std::vector<Line> lines(1);
    auto append = [](Line& line, const Piece& piece) {
        for (const auto& [face, text] : piece.runs) {
            if (!line.empty() && line.back().face == face) {
                line.back().text += text;
            } else {
                line.push_back({ face, text });
            }
        }
    };
    for (const Piece& piece : pieces) {
        if (piece.newline) {
            lines.emplace_back();
            continue;
        }
        if (piece.runs.empty()) {
            continue;
        }
        Line candidate = lines.back();
        append(candidate, piece);
        // A piece wider than the wrap width still goes on an empty line, so it is never split and
        // no blank line precedes it. A width of 0 turns wrapping off.
        if (wrapWidth > 0 && !lines.back().empty() && widthOf(candidate, pixels) > wrapWidth) {
            lines.emplace_back();
            append(lines.back(), piece);
        } else {
            lines.back() = std::move(candidate);
        }
    }
    // Spaces at a line's end take no room.
    for (Line& line : lines) {
        while (!line.empty()) {
            std::string& text = line.back().text;
            while (!text.empty() && text.back() == ' ') {
                text.pop_back();
            }
            if (!text.empty()) {
                break;
            }
            // A run emptied of spaces is dropped, so the run before it is trimmed too. A blank
            // line stays in the list with no runs and keeps its height.
            line.pop_back();
        }
    }
    return lines;
}

// `out` is written only once the canvas is complete, so a false return leaves it as it was.
bool SdlTextRasterizer::rasterize(
    const std::string& utf8, const TextStyle& style, float contentScale, DecodedImage& out)
{
    if (!mReady || faces().empty() || utf8.empty() || style.fontSize <= 0) {
        return false;
    }
    int pixels = std::max(1, static_cast<int>(std::lround(style.fontSize * contentScale)));
    TTF_Font* primary = font(0, pixels);
    if (!primary) {
        return false;
    }
    int boxWidth = static_cast<int>(std::lround(style.dimensions.width * contentScale));
    int boxHeight = static_cast<int>(std::lround(style.dimensions.height * contentScale));
    std::vector<Line> lines = layout(utf8, pixels, boxWidth);

    // One baseline for the faces the text uses: the tallest ascent, the deepest descent.
    std::vector<bool> used(mFaceFiles.size(), false);
    // The first face counts even if no run uses it, so a text of blank lines still has a height.
    used[0] = true;
    for (const Line& line : lines) {
        for (const Run& run : line) {
            used[run.face] = true;
        }
    }
    int ascent = 0;
    int descent = 0;
    int lineSkip = 0;
    for (std::size_t face = 0; face < mFaceFiles.size(); ++face) {
        if (TTF_Font* f = used[face] ? font(face, pixels) : nullptr) {
            ascent = std::max(ascent, TTF_FontAscent(f));
            // SDL_ttf gives the descent as a negative number, hence the sign.
            descent = std::max(descent, -TTF_FontDescent(f));
            lineSkip = std::max(lineSkip, TTF_FontLineSkip(f));
        }
    }
    int lineHeight = std::max(ascent + descent, lineSkip);
    int count = static_cast<int>(lines.size());
    if (boxHeight > 0 && count > 1 && (count - 1) * lineHeight + ascent + descent > boxHeight) {
        // A box a little short for its lines draws them closer rather than cut the
        // last one, down to the font's own size as the spacing.
        lineHeight = std::max(pixels, (boxHeight - ascent - descent) / (count - 1));
    }
    int textHeight = lineHeight * (count - 1) + ascent + descent;
    std::vector<int> widths;
    int textWidth = 0;
    for (const Line& line : lines) {
        widths.push_back(widthOf(line, pixels));
        textWidth = std::max(textWidth, widths.back());
    }
    // A box side above 0 fixes the picture's size, and text beyond it is cut by the canvas.
    // Without a box, text of spaces alone has width 0 and yields no picture.
    int width = boxWidth > 0 ? boxWidth : textWidth;
    int height = boxHeight > 0 ? boxHeight : textHeight;
    if (width <= 0 || height <= 0) {
        return false;
    }
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!canvas) {
        return false;
    }
    // Transparent white, so that blending the glyphs in keeps their edges white.
    SDL_FillRect(canvas, nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 0));
    int y = 0;
    if (style.vAlignment == VerticalTextAlignment::Center) {
        // Negative when the text is taller than the box, which cuts the top and bottom about
        // equally.
        y = (height - textHeight) / 2;
    } else if (style.vAlignment == VerticalTextAlignment::Bottom) {
        y = height - textHeight;
    }
    for (std::size_t l = 0; l < lines.size(); ++l, y += lineHeight) {
        int x = 0;
        if (style.hAlignment == TextAlignment::Center) {
            x = (width - widths[l]) / 2;
        } else if (style.hAlignment == TextAlignment::Right) {
            x = width - widths[l];
        }
        for (const Run& run : lines[l]) {
            TTF_Font* f = font(run.face, pixels);
            SDL_Surface* glyphs
                = f ? TTF_RenderUTF8_Blended(f, run.text.c_str(), SDL_Color { 255, 255, 255, 255 }) : nullptr;
            if (!glyphs) {
                continue;
            }
            // Lowers a face with a smaller ascent onto the shared baseline: 17 against 19 starts 2
            // pixels further down.
            SDL_Rect at { x, y + ascent - TTF_FontAscent(f), glyphs->w, glyphs->h };
            // Blending keeps a run's transparent parts from wiping glyphs already drawn where
            // tight lines overlap.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            SDL_BlitSurface(glyphs, nullptr, canvas, &at);
            // Uses the surface's width, because SDL_BlitSurface changes `at` to the clipped
            // rectangle.
            x += glyphs->w;
            SDL_FreeSurface(glyphs);
        }
    }
    out.width = width;
    out.height = height;
    out.hasAlpha = true;
    out.native.reset();
    out.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    SDL_LockSurface(canvas);
    // Copied by row because the surface's pitch may exceed width * 4, while `out.rgba` has no
    // padding.
    for (int row = 0; row < height; ++row) {
        std::memcpy(out.rgba.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width) * 4,
            static_cast<const uint8_t*>(canvas->pixels) + static_cast<std::ptrdiff_t>(row) * canvas->pitch,
            static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(canvas);
    SDL_FreeSurface(canvas);
    return true;
}

} // namespace plat::sdl
