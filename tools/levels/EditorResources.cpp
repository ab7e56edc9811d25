#include "EditorResources.h"

#include "Designer.h"
#include "Painter.h"
#include "PathFamily.h"

#include <json/writer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace levels {

namespace {

// A drawing wants the longest tracks the family gives, as the first levels have them.
constexpr float kLongest = 1;
constexpr uint64_t kDrawingSeed = 0x0ed170f5ULL;
// Coarser than the designer's, so a player has fewer handles to drag for the same shape.
constexpr float kHandleSpacing = 1.5f;
// The field a drawing is fitted into: clear of the HUD bands and the canvas's edges.
constexpr float kFieldLeft = 50, kFieldRight = kCanvasWidth - 50, kFieldBottom = 140, kFieldTop = 700;

// Free-form shapes come in their own units: scaled, whole, into the field.
void fitIntoField(Sketch& sketch)
{
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Poly& poly : sketch.chains) {
        for (const plat::Point& p : poly) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    }
    const float scale = std::min((kFieldRight - kFieldLeft) / std::max(1.0f, x1 - x0),
        (kFieldTop - kFieldBottom) / std::max(1.0f, y1 - y0));
    auto moved = [&](plat::Point p) {
        return plat::Point { kCentreX + (p.x - (x0 + x1) / 2) * scale,
            (kFieldBottom + kFieldTop) / 2 + (p.y - (y0 + y1) / 2) * scale };
    };
    for (Poly& poly : sketch.chains) {
        for (plat::Point& p : poly) {
            p = moved(p);
        }
    }
    sketch.shooterHint = moved(sketch.shooterHint);
}

int gameTypeOf(ShooterKind kind)
{
    return kind == ShooterKind::Plates ? 1 : kind == ShooterKind::Slider ? 2 : 0;
}

Json::Value familiesJson()
{
    Json::Value out(Json::arrayValue);
    for (const PathFamily& family : pathFamilies()) {
        Rng rng = Rng::splitmix(kDrawingSeed);
        Sketch sketch = family.sketch(rng, kLongest);
        if (family.freeForm) {
            fitIntoField(sketch);
        }
        Json::Value row;
        row["name"] = family.name;
        row["chains"] = family.chains;
        row["gametype"] = gameTypeOf(family.shooters.front());
        row["shooter"]["x"] = sketch.shooterHint.x;
        row["shooter"]["y"] = sketch.shooterHint.y;
        Json::Value& paths = row["points"] = Json::Value(Json::arrayValue);
        for (const Poly& chain : sketch.chains) {
            Json::Value path(Json::arrayValue);
            for (const Control& c : controlsAlong(chain, sketch.controlSpacing * kHandleSpacing)) {
                Json::Value point;
                point["x"] = c.x;
                point["y"] = c.y;
                path.append(point);
            }
            paths.append(path);
        }
        out.append(row);
    }
    return out;
}

} // namespace

int writeEditorResources(const std::string& outRoot, const std::string& scratch, const std::string& stamp)
{
    const std::string editor = outRoot + "/editor";
    std::error_code error;
    std::filesystem::create_directories(editor, error);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    // Tenths, as level files keep their positions.
    writer["precisionType"] = "decimal";
    writer["precision"] = 1;
    if (!writeTextFile(editor + "/families.json", Json::writeString(writer, familiesJson()) + "\n")) {
        std::fprintf(stderr, "glimlevelgen: cannot write %s/families.json\n", editor.c_str());
        return 1;
    }
    // Our levels without their tracks: the painter draws each one's cavern and nothing on it.
    for (int n = 1; n <= kLevelCount; ++n) {
        std::filesystem::create_directories(levelDirectory(scratch, n), error);
        Level plain;
        plain.number = n;
        if (!writeTextFile(levelFilePath(scratch, n), toJson(plain))) {
            std::fprintf(stderr, "glimlevelgen: cannot write %s\n", levelFilePath(scratch, n).c_str());
            return 1;
        }
    }
    return renderAll(scratch, editor, stamp);
}

} // namespace levels
