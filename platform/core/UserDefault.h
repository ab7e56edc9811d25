#pragma once

#include <map>
#include <string>
#include <variant>

namespace plat {

// The player's small settings by key: integers and booleans. Values live in memory
// until flush() writes "UserDefault.json" in the writable folder in one atomic step.
// A file that cannot be read is logged by name, moved aside as
// "UserDefault.json.unreadable[-N]" and the defaults are used; when it cannot even be
// moved, flush() refuses to write over it.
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

    // Exposed for tests of the format: parse a file's text; false when it is not ours.
    using Value = std::variant<int, bool>;
    static bool parse(const std::string& text, std::map<std::string, Value>& out, std::string* error);
    static std::string serialize(const std::map<std::string, Value>& values);

private:
    UserDefault();
    void load();

    std::string mPath;
    std::map<std::string, Value> mValues;
    bool mDirty = false;
    bool mWriteBlocked = false; // an unreadable file could not be moved aside
};

} // namespace plat
