/*
 * Converts a level between its JSON text and a Level value, and turns its control points into the
 * sampled points that carry drawing levels. Reading passes the text through LevelFile's parser and
 * copies the result into a Level; saving puts the text together by hand, with the keys in a fixed
 * order. Sampling builds the points, finds the end point, marks the levels and only then cuts the
 * path into runs, because the runs are read from the marks. The search for close pairs works on
 * those samples, so it comes last.
 */
#include "level/LevelModel.h"

#include "level/BezierUtil.h"
#include "level/LevelFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

namespace levels {

namespace {

// Handed to markPathLevels as its `opposite`: 1 and 4 trade places and anything else becomes 0. A
// path that starts at 0 therefore stays at 0 for its whole length.
int swapLevel(int z)
{
    return z == 1 ? 4 : z == 4 ? 1 : 0;
}

// Fixed at one decimal: 12.34 is written as 12.3 and 180 as 180.0, so a save rounds positions,
// angles and scales to a tenth.
std::string number(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

// Puts a backslash before a quote or a backslash, so that neither ends the JSON string early.
// Working byte by byte does not harm UTF-8 names, since the bytes of a multi-byte character are
// never equal to those two.
std::string quoted(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    return out + "\"";
}

// `scaled` follows the list being written: covers carry their scale, crosses go without it.
std::string decorationJson(const Decoration& d, bool scaled)
{
    std::string out = "{ \"pic_name\": " + quoted(d.picName) + ", \"x\": " + number(d.x)
        + ", \"y\": " + number(d.y) + ", \"rotation\": " + number(d.rotation);
    if (scaled) {
        out += ", \"scale\": " + number(d.scale);
    }
    return out + ", \"zorder\": " + std::to_string(d.zOrder) + " }";
}

// `each` gives the text of one item, which goes on its own line two spaces deeper than `indent`.
// The last item gets no comma, as JSON allows none there, and the closing bracket lines up with
// `indent`.
template <typename T, typename F>
std::string list(const std::vector<T>& items, const std::string& indent, F each)
{
    if (items.empty()) {
        return "[]";
    }
    std::string out = "[\n";
    for (size_t i = 0; i < items.size(); ++i) {
        out += indent + "  " + each(items[i]) + (i + 1 < items.size() ? ",\n" : "\n");
    }
    return out + indent + "]";
}

} // namespace

// A new run starts wherever the level differs from the point before; both ends are inclusive.
// Levels 4, 4, 1, 1, 4 give 4 from 0 to 1, 1 from 2 to 3 and 4 from 4 to 4. No points give no
// runs.
std::vector<Run> runsOf(const std::vector<NodePoint>& points)
{
    std::vector<Run> runs;
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (runs.empty() || runs.back().level != points[i].mZOrder) {
            runs.push_back({ points[i].mZOrder, i, i });
        } else {
            runs.back().last = i;
        }
    }
    return runs;
}

SampledPath samplePath(const std::vector<Control>& controls, int startZOrder, bool markLevels)
{
    // The game's sampler keeps its segment in static state: one path at a time.
    static std::mutex sampling;
    std::lock_guard<std::mutex> lock(sampling);
    SampledPath path;
    path.startZOrder = startZOrder;
    NodePointList owned;
    BezierUtil::buildPath(controls, owned, path.segmentPoints);
    // Must come before markPathLevels, which clears the segment flags as it uses them.
    for (int i = 0; i < static_cast<int>(owned.size()); ++i) {
        if (owned[i]->getSegPoint()) {
            path.segmentIndices.push_back(i);
        }
    }
    auto total = static_cast<int>(owned.size());
    // The end point lies 36 points before the last one: 500 points put it at index 463. A path of
    // fewer than 37 points keeps endPointIndex at -1 and is not marked, though `marked` stays
    // true, so callers have to test the index first.
    if (total >= 37) {
        path.endPointIndex = total - 37;
        if (markLevels) {
            path.marked = markPathLevels(owned, total, startZOrder, swapLevel);
        }
    }
    // Copied after the marking, so that the copies hold the final levels; `owned` and its points
    // go away on return.
    for (const auto& p : owned) {
        path.points.push_back(*p);
    }
    path.runs = runsOf(path.points);
    return path;
}

std::vector<SampledPath> samplePaths(const Level& level)
{
    std::vector<SampledPath> out;
    for (size_t i = 0; i < level.paths.size(); ++i) {
        // A path without a start level of its own gets 0 instead of a read past the end of the
        // list; validate then reports that start level.
        int z = i < level.startZOrders.size() ? level.startZOrders[i] : 0;
        out.push_back(samplePath(level.paths[i], z));
    }
    return out;
}

std::string toJson(const Level& level)
{
    std::string out = "{\n";
    out += "  \"game_bg\": " + quoted(level.background) + ",\n";
    out += "  \"covers\": "
        + list(level.covers, "  ", [](const Decoration& d) { return decorationJson(d, true); }) + ",\n";
    out += "  \"gametype\": " + std::to_string(level.gameType) + ",\n";
    out += "  \"batterys\": " + list(level.batterys, "  ", [](const Shooter& s) {
        return "{ \"x\": " + number(s.x) + ", \"y\": " + number(s.y)
            + ", \"zorder\": " + std::to_string(s.zOrder) + ", \"pic_name\": " + quoted(s.picName)
            + ", \"rotation\": " + number(s.rotation) + " }";
    }) + ",\n";
    out += "  \"cross\": "
        + list(level.cross, "  ", [](const Decoration& d) { return decorationJson(d, false); }) + ",\n";
    out += "  \"points\": [\n";
    for (size_t p = 0; p < level.paths.size(); ++p) {
        out += "    " + list(level.paths[p], "    ", [](const Control& c) {
            return "{ \"x\": " + number(c.x) + ", \"y\": " + number(c.y)
                + ", \"isSegNode\": " + (c.isSegNode ? "true" : "false") + " }";
        });
        out += p + 1 < level.paths.size() ? ",\n" : "\n";
    }
    out += "  ],\n";
    out += "  \"startzorders\": " + list(level.startZOrders, "  ", [](int z) {
        return "{ \"zorder\": " + std::to_string(z) + " }";
    }) + ",\n";
    // In the order the reader lists goals (their names byte by byte), one of each kind:
    // a saved level reads back with its goals as they were, and saves the same again.
    std::vector<std::pair<std::string, int>> goals;
    for (const auto& [kind, amount] : level.goals) {
        const std::string name = std::to_string(kind);
        // The first goal of a kind wins: (2, 5), (128, 900), (2, 7) keeps 5 for kind 2.
        if (std::none_of(goals.begin(), goals.end(), [&](const auto& goal) { return goal.first == name; })) {
            goals.emplace_back(name, amount);
        }
    }
    // Compared as text, not as numbers, so 128 comes before 16 and 16 before 2.
    std::stable_sort(goals.begin(), goals.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out += "  \"task\": {";
    const char* between = " ";
    for (const auto& [name, amount] : std::as_const(goals)) {
        out += between + quoted(name) + ": " + std::to_string(amount);
        between = ", ";
    }
    out += goals.empty() ? "},\n" : " },\n";
    out += "  \"init_ball_count\": " + std::to_string(level.initBallCount) + ",\n";
    // Left without its comma because like_level may be missing; the next line adds the comma only
    // together with that key.
    out += "  \"total_ball_count\": " + std::to_string(level.totalBallCount);
    out += level.likeLevel > 0 ? ",\n  \"like_level\": " + std::to_string(level.likeLevel) + "\n" : "\n";
    return out + "}\n";
}

// Parses into a separate LevelFile, so a failed read leaves `level` as it was. On success the
// number, theme and family keep their old values, and the lists are replaced, not added to.
bool fromJson(const std::string& text, Level& level, std::string& error)
{
    LevelFile file;
    if (file.parse(text, error) != LevelFile::Status::Read) {
        return false;
    }
    level.background = file.background;
    level.covers = file.covers;
    level.gameType = file.gameType;
    level.batterys.clear();
    for (const BatteryInfo& place : file.batterys) {
        level.batterys.push_back({ place.x, place.y, place.zOrder, place.picName, place.rotation });
    }
    level.cross = file.cross;
    level.paths = file.paths;
    level.startZOrders.assign(file.startZOrders.begin(), file.startZOrders.end());
    level.goals.clear();
    for (const TaskItem& goal : file.goals) {
        level.goals.emplace_back(goal.taskIndex, goal.taskValue);
    }
    level.initBallCount = file.initBallCount;
    level.totalBallCount = file.totalBallCount;
    level.likeLevel = file.likeLevel;
    return true;
}

bool readLevelFile(const std::string& path, Level& level, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::stringstream text;
    // An empty file puts nothing into `text`, which sets that stream's fail bit, but str() still
    // gives an empty string and the parser decides about it.
    text << in.rdbuf();
    return fromJson(text.str(), level, error);
}

// Replaces what the file held. Binary mode keeps the line ends as they are in `text`; when the
// file cannot be opened, the write does nothing and the result is false.
bool writeTextFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

std::string levelDirectory(const std::string& root, int number)
{
    return root + "/" + LevelFile::directory(number);
}

std::string levelFilePath(const std::string& root, int number)
{
    return root + "/" + LevelFile::fileName(number);
}

// The cells are filled from all paths before the search starts, so a point also finds partners on
// later paths. `distance` must be above zero, as it divides the coordinates.
std::vector<ClosePair> closePairs(const std::vector<SampledPath>& paths, float distance)
{
    // Points go into square cells as wide as the distance, so only the 3 x 3 cells
    // around a point need looking at.
    struct Entry {
        int path, index;
    };
    std::unordered_map<long long, std::vector<Entry>> cells;
    auto cellOf = [&](float x, float y) {
        // Rounding down, not towards zero, keeps the cells equally wide on both sides of 0: with a
        // distance of 46, x = -5 falls in cell -1 and x = 5 in cell 0.
        auto cx = static_cast<long long>(std::floor(x / distance));
        auto cy = static_cast<long long>(std::floor(y / distance));
        return std::make_pair(cx, cy);
    };
    auto key = [](long long cx, long long cy) { return cx * 1000003LL + cy; };
    for (int p = 0; p < static_cast<int>(paths.size()); ++p) {
        for (int i = 0; i < static_cast<int>(paths[p].points.size()); ++i) {
            auto [cx, cy] = cellOf(paths[p].points[i].mX, paths[p].points[i].mY);
            cells[key(cx, cy)].push_back({ p, i });
        }
    }
    std::vector<ClosePair> out;
    const float limit = distance * distance;
    for (int p = 0; p < static_cast<int>(paths.size()); ++p) {
        for (int i = 0; i < static_cast<int>(paths[p].points.size()); ++i) {
            const NodePoint& a = paths[p].points[i];
            auto [cx, cy] = cellOf(a.mX, a.mY);
            for (long long dx = -1; dx <= 1; ++dx) {
                for (long long dy = -1; dy <= 1; ++dy) {
                    auto it = cells.find(key(cx + dx, cy + dy));
                    if (it == cells.end()) {
                        continue;
                    }
                    for (const Entry& e : it->second) {
                        // Lets a pair through from its earlier point only, so it is not listed
                        // twice. On one path it also skips neighbours: from index 100, the first
                        // partner looked at is 180.
                        if (e.path < p || (e.path == p && e.index < i + kNeighbourSpan)) {
                            continue;
                        }
                        const NodePoint& b = paths[e.path].points[e.index];
                        float ddx = a.mX - b.mX;
                        float ddy = a.mY - b.mY;
                        // Squares are compared to save the root; points exactly `distance` apart
                        // do not count as close.
                        if (ddx * ddx + ddy * ddy < limit) {
                            out.push_back({ p, i, e.path, e.index });
                        }
                    }
                }
            }
        }
    }
    return out;
}

// The text is a string literal, so the caller never frees it. The kinds are single bits; a sum
// such as 6 gets the default text.
const char* goalName(int kind)
{
    switch (kind) {
    case 1:
        return "survive (seconds)";
    case 2:
        return "jewels of any colour";
    case 4:
        return "red jewels";
    case 8:
        return "yellow jewels";
    case 16:
        return "blue jewels";
    case 32:
        return "green jewels";
    case 64:
        return "purple jewels";
    case 128:
        return "score";
    default:
        return "unknown goal";
    }
}

} // namespace levels
