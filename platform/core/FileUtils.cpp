/*
 * Finds files by name, reads them whole within a size limit, and replaces them so that a reader
 * sees either the old contents or the new. Names are looked up in the search paths in order and
 * then in the resource root. Writing goes through a temporary file in the same folder, which is
 * flushed and then renamed over the target; leftovers of interrupted writes are recognised by
 * their names and can be swept away. The host's folders are kept outside the instance, so one
 * created later still starts with them.
 */
#include "platform/core/FileUtils.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

FileUtils* gFileUtils = nullptr;
// Between a file's name and the writer's own part of a temporary file's name.
constexpr const char* kTemporaryMark = ".tmp-";
std::string gHostWritable;
std::string gHostResources;
FileUtils::WriteStepHook gWriteStepHook = nullptr;

// The path told is the temporary file's name for TempWritten and the target's own for Renamed and
// Removed.
void tellStep(FileUtils::WriteStep step, const std::string& path)
{
    if (gWriteStepHook) {
        gWriteStepHook(step, path);
    }
}

// An empty path stays empty: a slash added to it would turn "no folder" into the root of the file
// system.
std::string withSlash(std::string path)
{
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    return path;
}

// A write may take fewer bytes than asked: if 4 of 10 go out, the pointer moves on by 4 and the
// loop tries the remaining 6. A signal's interruption is retried, while any other error returns
// with errno still set for the caller.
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
    // The folder is made on first use. If that fails the flag stays false, so the next call tries
    // again, and the path is returned either way.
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
    // The slash is added before comparing, so "hd" and "hd/" count as one entry. A repeated folder
    // keeps its earlier place, and with it its priority.
    std::string folder = withSlash(path);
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
    return mResourceRoot + folder + name;
}

// With root "/res/" and search path "hd/", the name "a.png" is tried as /res/hd/a.png and then
// /res/a.png. An absolute name is returned without looking whether the file exists, so callers who
// care must check. An empty result means not found.
std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty()) {
        return {};
    }
    if (isAbsolutePath(name)) {
        return name;
    }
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

// An empty result is ambiguous, as an empty file gives one too; ok tells the two apart.
std::vector<uint8_t> FileUtils::getFileData(const std::string& path, bool* ok, std::size_t limit) const
{
    if (ok) {
        *ok = false;
    }
    std::string full = isAbsolutePath(path) ? path : fullPathForFilename(path);
    if (full.empty()) {
        return {};
    }
    return readWholeFile(full, ok, limit);
}

std::vector<uint8_t> FileUtils::readWholeFile(const std::string& path, bool* ok, std::size_t limit, std::string* why)
{
    std::vector<uint8_t> data;
    if (ok) {
        *ok = false;
    }
    auto refuse = [&](const std::string& reason) {
        if (why) {
            *why = reason;
        }
        return std::vector<uint8_t>();
    };
    // Without waiting: opening a FIFO for reading would wait for a writer that never comes.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return refuse(std::strerror(errno));
    }
    struct stat st;
    // Asks the open descriptor and not the path, so the file checked is the very one that is read,
    // even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse("not a regular file");
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        return refuse("larger than " + std::to_string(limit) + " bytes");
    }
    // One buffer of the file's size: growing it as the reads come copies a picture's
    // bytes several times over, and each larger buffer is fresh memory from the system.
    // A file that grows while it is read is read up to the limit and then refused.
    data.resize(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 65536);
    // A full buffer does not prove the end of the file, so it is enlarged and read again until a
    // read returns 0. For a 100-byte file and a limit of 1000, the buffer grows from 100 to 1001
    // bytes: the one byte beyond the limit is what reveals a file that has grown too large.
    std::size_t filled = 0;
    bool failed = false;
    for (;;) {
        if (filled == data.size()) {
            if (filled > limit) {
                ::close(fd);
                return refuse("larger than " + std::to_string(limit) + " bytes");
            }
            data.resize(std::min(limit + 1, filled + std::max<std::size_t>(filled, 65536)));
        }
        ssize_t n = ::read(fd, data.data() + filled, data.size() - filled);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failed = n < 0;
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    // Closing the file may change errno, so the read's own error is kept for the message.
    int savedErrno = errno;
    ::close(fd);
    if (failed) {
        return refuse(std::strerror(savedErrno));
    }
    // Needed besides the check in the loop: a file reported as 0 bytes starts with a 65536-byte
    // buffer, so with a limit of 1000 it could deliver 5000 bytes without the buffer ever filling
    // up.
    if (filled > limit) {
        return refuse("larger than " + std::to_string(limit) + " bytes");
    }
    data.resize(filled);
    if (ok) {
        *ok = true;
    }
    return data;
}

// A relative path is taken below the resource root alone, without the search paths. Folders and
// devices do not count as files, while a link to a regular file does.
bool FileUtils::isFileExist(const std::string& path) const
{
    if (path.empty()) {
        return false;
    }
    std::string full = isAbsolutePath(path) ? path : resolve("", path);
    struct stat st;
    return ::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Makes each level in turn: "/a/b/" tries "/a", "/a/b" and "/a/b/". Searching from pos + 1 steps
// over the leading slash. A level that exists already is accepted, even if it is a plain file, so
// the final stat decides whether the whole path is a folder.
bool FileUtils::createDirectories(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) {
            continue;
        }
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            return false;
        }
    }
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The file lies in the target's folder because a rename cannot cross file systems. O_EXCL makes
// the open fail on a name already taken, links included, so nobody else's file is opened. On
// success temp holds the name and the caller owns both descriptor and file.
int FileUtils::createTemporaryBeside(const std::string& path, std::string& temp)
{
    // The process and a counter make the name unique among the running copies; a name
    // left by a killed run whose process number came round again is simply passed over.
    static std::atomic<unsigned> counter { 0 };
    const unsigned long self = static_cast<unsigned long>(::getpid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = path + kTemporaryMark + std::to_string(self) + "-" + std::to_string(counter++);
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Accepts "save.dat.tmp-1234-0" and anything longer than ".tmp" that ends in it.
// "save.dat.tmp-1234" lacks the second number and "save.dat.tmp-1-2-3" has a dash in it, so
// neither matches. The last mark counts, as the file's own name may contain one. A change to the
// names made by createTemporaryBeside must be repeated here.
bool FileUtils::isTemporaryName(const std::string& name)
{
    const std::string mark = kTemporaryMark;
    if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0) {
        return true;
    }
    size_t at = name.rfind(mark);
    if (at == std::string::npos || at == 0) {
        return false;
    }
    std::string rest = name.substr(at + mark.size());
    size_t dash = rest.find('-');
    auto digits = [](const std::string& text) {
        return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
    };
    return dash != std::string::npos && digits(rest.substr(0, dash)) && digits(rest.substr(dash + 1));
}

int FileUtils::removeStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) {
        return 0;
    }
    int removed = 0;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!isTemporaryName(name)) {
            continue;
        }
        // Whoever owns it: a file is removed by the folder's owner, and a link is
        // removed, never followed.
        std::string full = withSlash(folder) + name;
        struct stat st;
        // Folders with a matching name are left alone, and the count covers just the files really
        // removed.
        if (::lstat(full.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && ::unlink(full.c_str()) == 0) {
            ++removed;
        }
    }
    ::closedir(dir);
    return removed;
}

bool FileUtils::writeFileAtomically(
    const std::string& path, const std::vector<uint8_t>& data, std::string* error)
{
    // Reads errno when called, which is why the branches below save it around their close and
    // unlink.
    auto fail = [&](const char* what) {
        if (error) {
            *error = std::string(what) + ": " + std::strerror(errno);
        }
        return false;
    };
    std::string temp;
    int fd = createTemporaryBeside(path, temp);
    if (fd < 0) {
        return fail("cannot create temporary file");
    }
    // The contents must be on the disk before the rename, or a power cut could leave the target's
    // name on an incomplete file.
    if (!writeAll(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
        int saved = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        errno = saved;
        return fail("cannot write temporary file");
    }
    if (::close(fd) != 0) {
        int saved = errno;
        ::unlink(temp.c_str());
        errno = saved;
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
    // A path without a slash gives an empty folder, hence ".". The file is already replaced at
    // this point, so a failure to open or flush the folder does not turn the result into an error.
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
    // A file that is already absent counts as removed, and the hook is told in that case too.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return false;
    }
    tellStep(WriteStep::Removed, path);
    return true;
}

} // namespace plat
