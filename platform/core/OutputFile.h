#pragma once

#include <cstddef>
#include <string>

namespace plat {

// A file the player names for the game to write (a dump, a screenshot, a recording,
// the frame figures): written beside its target under a new name of its own and
// renamed over it only once every byte has reached the disk, so that a full disk
// leaves the old file (or none), never a cut one. Only a regular file or nothing may
// stand at the target: a link, a FIFO, a device or a folder is refused, never written
// through nor replaced.
class OutputFile {
public:
    OutputFile() = default;
    // A file not committed is removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Whether `path` may be written: false, and why, for a link, a FIFO, a device or a
    // folder there, or a folder to put it in that does not exist.
    static bool checkTarget(const std::string& path, std::string& error);

    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return mFd >= 0; }
    // False from the first write that failed on; the file is then never committed.
    bool write(const void* data, std::size_t size);
    bool write(const std::string& text) { return write(text.data(), text.size()); }
    // Every byte on the disk, then the file in place of the target.
    bool commit(std::string& error);
    void discard();

    // The whole file at once.
    static bool writeWhole(const std::string& path, const void* data, std::size_t size, std::string& error);
    static bool writeWhole(const std::string& path, const std::string& text, std::string& error)
    {
        return writeWhole(path, text.data(), text.size(), error);
    }

private:
    std::string mPath;
    std::string mTemp;
    int mFd = -1;
    int mFailure = 0; // errno of the first failed write
};

} // namespace plat
