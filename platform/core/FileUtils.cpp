/*
 * Turns resource names into paths, reads files whole, and puts the player's data on disk through
 * raw POSIX calls. Lookups go from fullPathForFilename through resolve and isFileExist, and
 * getFileData hands the path found to readWholeFile. The host folders and the write-step hook live
 * at file scope, so they outlast the instance and the static writers work without one. Folders are
 * stored with a closing slash, which lets paths be joined by plain concatenation.
 */
#include "platform/core/FileUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

FileUtils* gFileUtils = nullptr;
std::string gHostWritable;
std::string gHostResources;
FileUtils::WriteStepHook gWriteStepHook = nullptr;

void tellStep(FileUtils::WriteStep step, const std::string& path)
{
    if (gWriteStepHook) {
        gWriteStepHook(step, path);
    }
}

// An empty path stays empty: adding a slash would turn "no folder" into the root of the file
// system.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// write may take fewer bytes than it was offered, so the loop moves on by what was accepted: 10
// bytes with 4 taken leaves 6 for the next call. A signal that interrupts the call before anything
// is written (EINTR) is a retry, not a failure. On false, errno still holds the cause for the
// caller to report.
bool writeAll(int fd, const uint8_t* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    if (!gFileUtils) {
        gFileUtils = new FileUtils;
    }
    return gFileUtils;
}

void FileUtils::destroyInstance()
{
    delete gFileUtils;
    gFileUtils = nullptr;
}

FileUtils::FileUtils()
    : mWritablePath(gHostWritable)
    , mResourceRoot(gHostResources)
{
}

void FileUtils::setHostFolders(const std::string& writable, const std::string& resourceRoot)
{
    gHostWritable = withSlash(writable);
    gHostResources = withSlash(resourceRoot);
    // An instance already made copied the old folders in its constructor, so it is given the new
    // ones here, replacing paths set on it earlier.
    if (gFileUtils) {
        gFileUtils->setWritablePath(gHostWritable);
        gFileUtils->setResourceRoot(gHostResources);
    }
}

std::string FileUtils::getWritablePath()
{
    if (mWritablePath.empty()) {
        return mWritablePath;
    }
    // The folder is made on the first request, not when the path is set. If that fails the flag
    // stays false, so the next call tries again; the path is returned either way.
    if (!mWritableReady) {
        mWritableReady = createDirectories(mWritablePath);
    }
    return mWritablePath;
}

void FileUtils::setWritablePath(const std::string& path)
{
    mWritablePath = withSlash(path);
    // The new folder may not exist yet, so the next getWritablePath has to create it.
    mWritableReady = false;
}

void FileUtils::setResourceRoot(const std::string& root)
{
    mResourceRoot = withSlash(root);
}

void FileUtils::addSearchPath(const std::string& path)
{
    std::string folder = withSlash(path);
    // A folder already listed keeps its earlier place in the search order. The slash is added
    // before comparing, so "img" and "img/" count as the same folder.
    for (const std::string& existing : mSearchPaths) {
        if (existing == folder) {
            return;
        }
    }
    mSearchPaths.push_back(folder);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    mSearchPaths.clear();
    for (const std::string& path : paths) {
        addSearchPath(path);
    }
}

std::string FileUtils::resolve(const std::string& folder, const std::string& name) const
{
    if (isAbsolutePath(folder)) {
        return folder + name;
    }
    // With root "res/", folder "img/" and name "a.png" this gives "res/img/a.png". An empty root
    // leaves the path relative to the working folder.
    return mResourceRoot + folder + name;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) {
        return {};
    }
    if (isAbsolutePath(name)) {
        return name;
    }
    // An empty entry in the list stands for the root itself. When one is present the root has been
    // tried at its own place in the order, and the check after the loop is skipped.
    bool rootListed = false;
    for (const std::string& folder : mSearchPaths) {
        rootListed = rootListed || folder.empty();
        std::string candidate = resolve(folder, name);
        if (isFileExist(candidate)) {
            return candidate;
        }
    }
    if (!rootListed) {
        std::string candidate = resolve("", name);
        if (isFileExist(candidate)) {
            return candidate;
        }
    }
    return {};
}

std::vector<uint8_t> FileUtils::getFileData(const std::string& path, bool* ok) const
{
    if (ok) {
        *ok = false;
    }
    std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path);
    if (full.empty()) {
        return {};
    }
    return readWholeFile(full, ok);
}

std::vector<uint8_t> FileUtils::readWholeFile(const std::string& path, bool* ok)
{
    std::vector<uint8_t> data;
    if (ok) {
        *ok = false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        return data;
    }
    // One buffer of the file's size: growing it as the reads come copies a picture's
    // bytes several times over, and each larger buffer is fresh memory from the system.
    struct stat st;
    if (::fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        data.resize(static_cast<std::size_t>(st.st_size));
        // The second resize cuts the buffer to what was really read, in case the file shrank after
        // fstat.
        data.resize(std::fread(data.data(), 1, data.size(), f));
    }
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        data.insert(data.end(), buffer, buffer + n); // grew while read, or no size to tell
    }
    // ferror must be asked before fclose, while the stream still exists. After a read error the
    // partial bytes are dropped, so a caller never takes half a file for a whole one.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        data.clear();
    } else if (ok) {
        *ok = true;
    }
    return data;
}

bool FileUtils::isFileExist(const std::string& path) const
{
    if (path.empty()) {
        return false;
    }
    // A relative path is tried under the resource root only, not through the search paths. Folders
    // do not count as files.
    std::string full = isAbsolutePath(path) ? path : resolve("", path);
    struct stat st;
    return ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::createDirectories(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 steps over a leading slash. "/a/b" makes "/a", then "/a/b" on the
        // last pass, where pos is npos and substr takes the whole path.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) {
            continue;
        }
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // mkdir also reports EEXIST when a plain file has the name, so only stat can tell that a
    // folder is really there.
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::writeFileAtomically(
    const std::string& path, const std::vector<uint8_t>& data, std::string* error)
{
    auto fail = [&](const char* what) {
        if (error) {
            *error = std::string(what) + ": " + std::strerror(errno);
        }
        return false;
    };
    // The temporary file sits in the target's own folder because rename replaces a file atomically
    // only within one file system.
    std::string temp = path + ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return fail("cannot create temporary file");
    }
    if (!writeAll(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        // close and unlink may change errno, so the cause is kept for the message built by fail.
        int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot write temporary file");
    }
    if (::close(fd) != 0) {
        ::unlink(temp.c_str());
        return fail("cannot close temporary file");
    }
    tellStep(WriteStep::TempWritten, temp);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot replace file");
    }
    // The rename itself must reach the disk, or a power cut could bring back the old
    // name pointing nowhere.
    std::string folder = path.substr(0, path.find_last_of('/') + 1);
    // For "save/a.dat" the folder is "save/"; a bare "a.dat" gives an empty string, and "." is
    // opened instead.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    tellStep(WriteStep::Renamed, path);
    return true;
}

void FileUtils::setWriteStepHook(WriteStepHook hook)
{
    gWriteStepHook = hook;
}

bool FileUtils::removeFile(const std::string& path)
{
    // A file that was already missing counts as removed, and the hook is told of it as well.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    tellStep(WriteStep::Removed, path);
    return true;
}

} // namespace plat
