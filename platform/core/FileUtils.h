#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// Where the game's files are: the read-only resource folder with its search paths, and
// the writable folder for the player's data.
class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The folders the host chose for this machine, kept for every instance made after
    // (a test may drop the instance and make a new one). The platform reads no
    // environment of its own: which folder is the player's is the host's rule.
    static void setHostFolders(const std::string& writable, const std::string& resourceRoot);

    // The player's folder, always ending in "/" (empty when the host named none, and
    // then nothing is kept); a path given to setWritablePath wins over the host's.
    // Created when missing. Never logs.
    std::string getWritablePath();
    void setWritablePath(const std::string& path);

    // The resource folder: the host's unless the app sets it.
    void setResourceRoot(const std::string& root);
    const std::string& getResourceRoot() const { return mResourceRoot; }

    // Folders under the resource root (or absolute) searched in order; the root itself
    // ("") is searched after them when it is not listed.
    void addSearchPath(const std::string& path);
    const std::vector<std::string>& getSearchPaths() const { return mSearchPaths; }
    void setSearchPaths(const std::vector<std::string>& paths);

    // An absolute name as it is (existing or not); otherwise the first existing file
    // through the search paths, or empty when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    // Whole file in binary; empty when it cannot be read (`ok` tells an empty file
    // from a missing one).
    std::vector<uint8_t> getFileData(const std::string& path, bool* ok = nullptr) const;
    bool isFileExist(const std::string& path) const;
    // Exactly the file at `path` (relative to the working folder when not absolute);
    // touches no search state, so worker threads may call it.
    static std::vector<uint8_t> readWholeFile(const std::string& path, bool* ok = nullptr);
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // mkdir -p; true when the folder exists afterwards.
    static bool createDirectories(const std::string& path);
    // Writes the whole file so that a crash at any moment leaves either the old file or
    // the new one: a temporary file beside it, fsync, rename, fsync of the folder.
    static bool writeFileAtomically(
        const std::string& path, const std::vector<uint8_t>& data, std::string* error = nullptr);

    // Every step by which a file reaches the disk, for tests that stop the game between
    // two of them: the temporary file is complete (not yet renamed), the file is in
    // place, a file was removed.
    enum class WriteStep { TempWritten, Renamed, Removed };
    using WriteStepHook = void (*)(WriteStep step, const std::string& path);
    static void setWriteStepHook(WriteStepHook hook);
    // Removes a file, telling the write-step hook; true when it is gone.
    static bool removeFile(const std::string& path);

private:
    FileUtils();
    std::string resolve(const std::string& folder, const std::string& name) const;

    std::string mWritablePath;
    bool mWritableReady = false;
    std::string mResourceRoot;
    std::vector<std::string> mSearchPaths;
};

} // namespace plat
