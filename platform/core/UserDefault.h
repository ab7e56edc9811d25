#pragma once

#include <map>
#include <string>
#include <variant>

namespace plat {

// The player's small settings by key: integers and booleans. Values live in memory
// until flush() writes "UserDefault.json" in the writable folder in one atomic step,
// and then the same text as its last good copy "UserDefault.json.bak".
// A damaged file gives every key that still reads in it, and the last good copy the
// keys it lost, so that one bad byte never costs the player their coins; the damaged
// file is kept as "UserDefault.json.unreadable[-N]" and repaired() tells the game,
// which tells the player. When it cannot even be moved aside, flush() refuses to write
// over it.
class UserDefault {
public:
    static UserDefault* getInstance();
    // Drops unflushed values; the next getInstance() reads the file again.
    static void destroyInstance();

    int getIntegerForKey(const std::string& key, int defaultValue = 0);
    bool getBoolForKey(const std::string& key, bool defaultValue = false);
    void setIntegerForKey(const std::string& key, int value);
    void setBoolForKey(const std::string& key, bool value);
    bool hasKey(const std::string& key) const;
    // True when the file was written (or there was nothing new to write).
    bool flush();

    std::string filePath() const { return mPath; }
    std::string backupPath() const { return mPath.empty() ? mPath : mPath + ".bak"; }

    // The file was damaged when it was read, and what could be read of it (and of its
    // last good copy) is in use.
    bool repaired() const { return mRepaired; }

    // Exposed for tests of the format: parse a file's text; false when it is not ours.
    using Value = std::variant<int, bool>;
    static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string* error);
    // Every member of a damaged text that still reads on its own; the number found.
    static int salvage(const std::string& text, std::map<std::string, Value>& out);
    static std::string serialize(const std::map<std::string, Value>& values);

private:
    UserDefault();
    void load();

    std::string mPath;
    std::map<std::string, Value> mValues;
    bool mDirty = false;
    bool mWriteBlocked = false; // an unreadable file could not be moved aside
    bool mRepaired = false;
};

} // namespace plat
