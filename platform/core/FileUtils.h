#pragma once

#include <cstddef>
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
    // How much a read takes of each kind of file. A file larger than its kind ever is
    // (a sparse file, a link to a device) is refused before anything is allocated.
    static constexpr std::size_t kSmallFileLimit = std::size_t(1) << 20; // settings, journal, window place
    static constexpr std::size_t kDataFileLimit = std::size_t(16) << 20; // level files, the award list
    static constexpr std::size_t kReadLimit = std::size_t(64) << 20; // images, fonts, scripts, recordings

    // Whole file in binary; empty when it cannot be read (`ok` tells an empty file
    // from a missing one). Only a regular file of at most `limit` bytes is read: a
    // folder, a FIFO or a device is refused at once, without waiting on it.
    std::vector<uint8_t> getFileData(
        const std::string& path, bool* ok = nullptr, std::size_t limit = kReadLimit) const;
    bool isFileExist(const std::string& path) const;
    // Exactly the file at `path` (relative to the working folder when not absolute);
    // touches no search state, so worker threads may call it. `why` says what was wrong.
    static std::vector<uint8_t> readWholeFile(const std::string& path, bool* ok = nullptr,
        std::size_t limit = kReadLimit, std::string* why = nullptr);
    bool isAbsolutePath(const std::string& path) const { return !path.empty() && path[0] == '/'; }

    // mkdir -p; true when the folder exists afterwards.
    static bool createDirectories(const std::string& path);
    // Writes the whole file so that a crash at any moment leaves either the old file or
    // the new one: a temporary file beside it, fsync, rename, fsync of the folder. The
    // temporary file has a name of its own, is made new (never an existing file, never
    // through a link) and is gone again when the write fails, so two writers of one
    // file, or a stale temporary file of another user, never get in each other's way.
    static bool writeFileAtomically(
        const std::string& path, const std::vector<uint8_t>& data, std::string* error = nullptr);
    // A new, empty temporary file beside `path`, open for writing; -1 (errno set) when
    // none can be made. Its name goes to `temp`.
    static int createTemporaryBeside(const std::string& path, std::string& temp);
    // True for the names writeFileAtomically gives its temporary files (and the single
    // ".tmp" of older versions).
    static bool isTemporaryName(const std::string& name);
    // Removes the temporary files a killed run left in `folder`; only for the copy of
    // the game that holds the folder, when nothing else can be writing there. The
    // number removed.
    static int removeStaleTemporaries(const std::string& folder);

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
