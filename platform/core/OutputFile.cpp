/*
 * Writes a file so that its path holds either what was there before or the complete new contents.
 * open() starts a temporary file beside the target, write() fills it, and commit() flushes it to
 * disk and renames it over the target; a failed or abandoned attempt ends in discard(), which
 * removes the temporary file. The first write error is remembered for commit() to report.
 */
#include "platform/core/OutputFile.h"

#include "platform/core/FileUtils.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // "/a.txt" gives "/", since the part before the slash would be empty; "saves/a.txt" gives
    // "saves".
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

OutputFile::~OutputFile()
{
    discard();
}

bool OutputFile::checkTarget(const std::string& path, std::string& error)
{
    if (path.empty() || path.back() == '/') {
        error = "no file name";
        return false;
    }
    struct stat st;
    // lstat looks at the link itself, so a link is refused even when it points to a plain file or
    // to nothing.
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISREG(st.st_mode)) {
            return true;
        }
        error = S_ISLNK(st.st_mode) ? "it is a link; the game does not write through links"
            : S_ISDIR(st.st_mode)   ? "it is a folder"
            : S_ISFIFO(st.st_mode)  ? "it is a FIFO, not a file"
                                    : "it is a device or a socket, not a file";
        return false;
    }
    if (errno != ENOENT) {
        error = std::strerror(errno);
        return false;
    }
    struct stat folder;
    if (::stat(folderOf(path).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        error = "its folder " + folderOf(path) + " does not exist";
        return false;
    }
    return true;
}

bool OutputFile::open(const std::string& path, std::string& error)
{
    discard();
    if (!checkTarget(path, error)) {
        return false;
    }
    mFd = FileUtils::createTemporaryBeside(path, mTemp);
    if (mFd < 0) {
        error = std::string("cannot create a file beside it: ") + std::strerror(errno);
        return false;
    }
    mPath = path;
    mFailure = 0;
    return true;
}

bool OutputFile::write(const void* data, std::size_t size)
{
    if (mFd < 0 || mFailure != 0) {
        return false;
    }
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(mFd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write may take only part of the data, and the loop goes on with the rest. A count of 0
        // is treated as EIO, as retrying it might never end.
        if (n <= 0) {
            mFailure = n < 0 ? errno : EIO;
            return false;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool OutputFile::commit(std::string& error)
{
    if (mFd < 0) {
        error = "the file was not opened";
        return false;
    }
    int failure = mFailure;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (failure == 0 && ::fsync(mFd) != 0) {
        failure = errno;
    }
    if (::close(mFd) != 0 && failure == 0) {
        failure = errno;
    }
    // Keeps discard() from closing the same number again, which may by then belong to another
    // file.
    mFd = -1;
    // The target is looked at again: something laid there while the game ran is not
    // replaced either.
    if (failure == 0 && !checkTarget(mPath, error)) {
        discard();
        return false;
    }
    if (failure == 0 && ::rename(mTemp.c_str(), mPath.c_str()) != 0) {
        failure = errno;
    }
    if (failure != 0) {
        error = std::strerror(failure);
        discard();
        return false;
    }
    mTemp.clear();
    return true;
}

void OutputFile::discard()
{
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
    if (!mTemp.empty()) {
        ::unlink(mTemp.c_str());
        mTemp.clear();
    }
}

bool OutputFile::writeWhole(const std::string& path, const void* data, std::size_t size, std::string& error)
{
    OutputFile file;
    if (!file.open(path, error)) {
        return false;
    }
    // The result can be ignored here: a failed write is remembered, and commit() returns its
    // error.
    file.write(data, size);
    return file.commit(error);
}

} // namespace plat
