/*
 * Keeps integer and boolean settings in a map and stores them as a small JSON file in the writable
 * folder. The first getInstance creates the object and loads the file; from then on the getters
 * read the map, while the setters change it and mark it dirty, so a change reaches the disk
 * through flush. Loading tries the strict parse first. If that fails, salvage picks out the
 * members that still read, a backup copy fills in missing keys, and the damaged file is renamed
 * out of the way. If the rename fails, flush refuses to write for the rest of the run.
 */
#include "platform/core/UserDefault.h"

#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <climits>
#include <cstdio>
#include <sys/stat.h>

namespace plat {

namespace {

// Null until the first getInstance and again after destroyInstance, so a later getInstance reads
// the file afresh.
UserDefault* gUserDefault = nullptr;

// The file is a flat JSON object of integers and booleans, one member a line, with
// keys in byte order so that two flushes of the same values give the same bytes.
void appendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    // Unsigned, because a plain char may be signed and would put the bytes of UTF-8 text below
    // 0x20, among the control characters.
    for (unsigned char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += static_cast<char>(ch);
        } else if (ch < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", ch);
            out += escape;
        } else {
            out += static_cast<char>(ch);
        }
    }
    out += '"';
}

// A cursor over the text, shared by parse and salvage. A read that fails leaves the position where
// it stopped, so a caller that wants to try again has to seek. The position never passes the end
// of the text, which the compare calls rely on: they throw for a start beyond it.
class Reader {
public:
    explicit Reader(const std::string& text)
        : mText(text)
    {
    }

    void skipSpace()
    {
        while (mPos < mText.size() && std::isspace(static_cast<unsigned char>(mText[mPos]))) {
            ++mPos;
        }
    }
    bool take(char ch)
    {
        skipSpace();
        if (mPos < mText.size() && mText[mPos] == ch) {
            ++mPos;
            return true;
        }
        return false;
    }
    bool atEnd()
    {
        skipSpace();
        return mPos == mText.size();
    }
    // Knows the escapes appendQuoted writes, and \/ besides; others, such as \n, make the string
    // fail. On failure `out` may hold the part read so far.
    bool readString(std::string& out)
    {
        if (!take('"')) {
            return false;
        }
        out.clear();
        while (mPos < mText.size()) {
            char ch = mText[mPos++];
            if (ch == '"') {
                return true;
            }
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (mPos >= mText.size()) {
                return false;
            }
            char escaped = mText[mPos++];
            if (escaped == 'u') {
                if (mPos + 4 > mText.size()) {
                    return false;
                }
                unsigned code = 0;
                if (std::sscanf(mText.substr(mPos, 4).c_str(), "%4x", &code) != 1 || code > 0x7f) {
                    return false;
                }
                out += static_cast<char>(code);
                mPos += 4;
            } else if (escaped == '"' || escaped == '\\' || escaped == '/') {
                out += escaped;
            } else {
                return false;
            }
        }
        return false;
    }
    // Reads the longest value it recognises and does not look at what follows: "12abc" gives 12
    // and stops at the 'a'. The callers check the rest, parse by asking for a comma or brace and
    // salvage through atMemberEnd.
    bool readValue(UserDefault::Value& out)
    {
        skipSpace();
        if (mText.compare(mPos, 4, "true") == 0) {
            mPos += 4;
            out = true;
            return true;
        }
        if (mText.compare(mPos, 5, "false") == 0) {
            mPos += 5;
            out = false;
            return true;
        }
        // A JSON number; only a whole one that an int holds is ours ("1e3" is 1000).
        size_t start = mPos;
        // True when at least one digit was there, which is what refuses "-", "1." and "1e".
        auto digits = [&] {
            size_t from = mPos;
            while (mPos < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mPos]))) {
                ++mPos;
            }
            return mPos > from;
        };
        if (mPos < mText.size() && mText[mPos] == '-') {
            ++mPos;
        }
        if (!digits()) {
            return false;
        }
        bool plain = true;
        if (mPos < mText.size() && mText[mPos] == '.') {
            ++mPos;
            plain = false;
            if (!digits()) {
                return false;
            }
        }
        if (mPos < mText.size() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
            ++mPos;
            plain = false;
            if (mPos < mText.size() && (mText[mPos] == '+' || mText[mPos] == '-')) {
                ++mPos;
            }
            if (!digits()) {
                return false;
            }
        }
        std::string number = mText.substr(start, mPos - start);
        // The longest int, -2147483648, has 11 characters. Twelve leave room for it and still fit
        // a long long, so stoll cannot throw out of range.
        if (number.size() > (plain ? 12 : 32)) {
            return false;
        }
        double value = plain ? static_cast<double>(std::stoll(number)) : std::strtod(number.c_str(), nullptr);
        // Has to come before the cast, which is undefined for a double outside int. It turns away
        // 2.5, 3000000000 and 1e999, which strtod makes infinite.
        if (!std::isfinite(value) || value != std::floor(value) || value < INT_MIN || value > INT_MAX) {
            return false;
        }
        out = static_cast<int>(value);
        return true;
    }
    // Where a member may end: a comma, the object's end, the next key (a lost comma)
    // or the end of a cut text. Anything else means the value itself is damaged.
    bool atMemberEnd()
    {
        skipSpace();
        return mPos == mText.size() || mText[mPos] == ',' || mText[mPos] == '}' || mText[mPos] == '"';
    }
    size_t position() const { return mPos; }
    void seek(size_t position) { mPos = position; }
    // A byte-order mark some editors put before the text.
    void skipByteOrderMark()
    {
        if (mText.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            mPos = std::max<size_t>(mPos, 3);
        }
    }

private:
    // A reference, so the text must outlive the reader.
    const std::string& mText;
    size_t mPos = 0;
};

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

} // namespace

UserDefault* UserDefault::getInstance()
{
    if (!gUserDefault) {
        gUserDefault = new UserDefault;
        gUserDefault->load();
    }
    return gUserDefault;
}

void UserDefault::destroyInstance()
{
    delete gUserDefault;
    gUserDefault = nullptr;
}

UserDefault::UserDefault()
{
    // The file name is appended directly, so the folder has to end in a separator. An empty folder
    // leaves mPath empty, and load and flush then touch no file.
    std::string folder = FileUtils::getInstance()->getWritablePath();
    if (!folder.empty()) {
        mPath = folder + "UserDefault.json";
    }
}

// All or nothing for the result, but not for `out`: after a failure it still holds the members
// read before the bad one, so load clears the map before salvaging. A key that occurs twice keeps
// its last value.
bool UserDefault::parse(const std::string& text, std::map<std::string, Value>& out, std::string* error)
{
    auto fail = [&](const char* what) {
        if (error) {
            *error = what;
        }
        return false;
    };
    out.clear();
    Reader reader(text);
    reader.skipByteOrderMark();
    if (!reader.take('{')) {
        return fail("not a JSON object");
    }
    if (!reader.take('}')) {
        // A comma commits to another member, so one left before the closing brace fails as a bad
        // key.
        do {
            std::string key;
            Value value;
            if (!reader.readString(key)) {
                return fail("bad key");
            }
            if (!reader.take(':')) {
                return fail("missing ':'");
            }
            if (!reader.readValue(value)) {
                return fail("value is neither an integer nor a boolean");
            }
            out[key] = value;
        } while (reader.take(','));
        if (!reader.take('}')) {
            return fail("missing '}' (file cut short?)");
        }
    }
    if (!reader.atEnd()) {
        return fail("text after the end of the object");
    }
    return true;
}

int UserDefault::salvage(const std::string& text, std::map<std::string, Value>& out)
{
    // Each `"key": value` that reads on its own counts, wherever it stands; after a
    // member that does not read, the search goes on from its next quote.
    int found = 0;
    Reader reader(text);
    size_t at = text.find('"');
    while (at != std::string::npos) {
        reader.seek(at);
        std::string key;
        Value value;
        if (reader.readString(key) && reader.take(':') && reader.readValue(value) && reader.atMemberEnd()) {
            out[key] = value;
            ++found;
            at = text.find('"', reader.position());
        } else {
            // Goes on from the very next quote, not from where the reader stopped, because a
            // misread string can swallow the start of a good key. In {"a": 1, "b": x, "c": true} b
            // fails, then its closing quote opens a false string that ends at the quote before c;
            // stepping one quote further finds c, and two members are kept.
            at = text.find('"', at + 1);
        }
    }
    return found;
}

// Gives text that parse accepts, also for an empty map, whose braces stand with only line breaks
// between them.
std::string UserDefault::serialize(const std::map<std::string, Value>& values)
{
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : values) {
        if (!first) {
            out += ",\n";
        }
        first = false;
        out += "  ";
        appendQuoted(out, key);
        out += ": ";
        if (const bool* flag = std::get_if<bool>(&value)) {
            out += *flag ? "true" : "false";
        } else {
            out += std::to_string(std::get<int>(value));
        }
    }
    out += "\n}\n";
    return out;
}

// A file that parses ends the work, and one that is absent counts as a first start without a look
// at the copy. Everything below is for a file that exists but cannot be opened or parsed.
void UserDefault::load()
{
    if (mPath.empty()) {
        return; // no player folder: the values live for this run only
    }
    bool ok = false;
    std::string why;
    std::vector<uint8_t> bytes = FileUtils::readWholeFile(mPath, &ok, FileUtils::kSmallFileLimit, &why);
    std::string text(bytes.begin(), bytes.end());
    std::string error;
    if (ok) {
        if (parse(text, mValues, &error)) {
            return;
        }
    } else if (exists(mPath)) {
        error = "cannot open it: " + why;
    } else {
        return; // first start
    }
    // What still reads in the damaged file, then what its last good copy adds.
    mValues.clear();
    int fromFile = ok ? salvage(text, mValues) : 0;
    int fromCopy = 0;
    bool copyOk = false;
    std::vector<uint8_t> copyBytes = FileUtils::readWholeFile(backupPath(), &copyOk, FileUtils::kSmallFileLimit);
    std::map<std::string, Value> copy;
    std::string copyText(copyBytes.begin(), copyBytes.end());
    if (copyOk && (parse(copyText, copy, nullptr) || salvage(copyText, copy) > 0)) {
        for (const auto& [key, value] : copy) {
            // emplace leaves existing keys alone, so a value from the file wins over the older
            // copy. With volume 3 in the file, and volume 5 and music true in the copy, volume
            // stays 3 and fromCopy is 1.
            fromCopy += mValues.emplace(key, value).second ? 1 : 0;
        }
    }
    mRepaired = true;
    // Makes the next flush write the repaired settings even if no setter is called.
    mDirty = true;
    // Keep the player's file for whoever can mend it; the next flush writes a new one.
    std::string aside = mPath + ".unreadable";
    // Looks for a free name, so that a file kept from an earlier repair is not replaced by the
    // rename.
    for (int n = 1; exists(aside); ++n) {
        aside = mPath + ".unreadable-" + std::to_string(n);
    }
    if (std::rename(mPath.c_str(), aside.c_str()) == 0) {
        log(Priority::Error,
            "UserDefault: %s is unreadable (%s); kept as %s, using the %d settings that still read in it and %d "
            "from its last good copy",
            mPath.c_str(), error.c_str(), aside.c_str(), fromFile, fromCopy);
    } else {
        // Writing over it would lose it for good: this run keeps its settings in memory.
        mWriteBlocked = true;
        log(Priority::Error,
            "UserDefault: %s is unreadable (%s) and cannot be moved aside; using the %d settings that still read "
            "in it and %d from its last good copy, and not saving over it",
            mPath.c_str(), error.c_str(), fromFile, fromCopy);
    }
}

// The default is for a missing key only and is not stored. A boolean reads as 1 or 0.
int UserDefault::getIntegerForKey(const std::string& key, int defaultValue)
{
    auto it = mValues.find(key);
    if (it == mValues.end()) {
        return defaultValue;
    }
    if (const bool* flag = std::get_if<bool>(&it->second)) {
        return *flag ? 1 : 0;
    }
    return std::get<int>(it->second);
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue)
{
    auto it = mValues.find(key);
    if (it == mValues.end()) {
        return defaultValue;
    }
    // A setting stored as an integer counts as true unless it is 0.
    if (const int* number = std::get_if<int>(&it->second)) {
        return *number != 0;
    }
    return std::get<bool>(it->second);
}

void UserDefault::setIntegerForKey(const std::string& key, int value)
{
    auto [it, added] = mValues.try_emplace(key, value);
    // The comparison covers the type as well as the value: 1 over a stored true is a change, while
    // 1 over 1 leaves the file clean.
    if (added || it->second != Value(value)) {
        it->second = value;
        mDirty = true;
    }
}

void UserDefault::setBoolForKey(const std::string& key, bool value)
{
    auto [it, added] = mValues.try_emplace(key, value);
    if (added || it->second != Value(value)) {
        it->second = value;
        mDirty = true;
    }
}

bool UserDefault::hasKey(const std::string& key) const
{
    return mValues.count(key) != 0;
}

// True means the settings file is up to date, whether or not it had to be written.
bool UserDefault::flush()
{
    if (mPath.empty()) {
        return false;
    }
    if (mWriteBlocked) {
        log(Priority::Error, "UserDefault: not writing %s over the unreadable file", mPath.c_str());
        return false;
    }
    // A missing file is written even when nothing changed.
    if (!mDirty && exists(mPath)) {
        return true;
    }
    std::string text = serialize(mValues);
    std::string error;
    std::vector<uint8_t> bytes(text.begin(), text.end());
    if (!FileUtils::writeFileAtomically(mPath, bytes, &error)) {
        log(Priority::Error, "UserDefault: cannot write %s: %s", mPath.c_str(), error.c_str());
        return false;
    }
    // Cleared only after the write succeeded, so a failed flush is tried again by the next one.
    mDirty = false;
    // The same text again as the last good copy, for a file damaged later.
    if (!FileUtils::writeFileAtomically(backupPath(), bytes, &error)) {
        // Only a warning, since the settings themselves are saved. The copy is next attempted when
        // flush writes the main file again.
        log(Priority::Warn, "UserDefault: cannot write the copy %s: %s", backupPath().c_str(), error.c_str());
    }
    return true;
}

} // namespace plat
