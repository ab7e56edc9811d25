/*
 * Keeps a second copy of the game out of a player folder with flock on a file in it. The lock
 * belongs to the open descriptor, so take() keeps that in mFd and the destructor gives the lock up
 * by closing it.
 */
#include "DataFolderLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

DataFolderLock::~DataFolderLock()
{
    if (mFd >= 0) {
        ::close(mFd);
    }
}

DataFolderLock::Result DataFolderLock::take(const std::string& folder, std::string& error)
{
    std::string path = folder + kFileName;
    // There is no O_TRUNC, as the file may hold the number of the copy that has the lock.
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor, and the lock
    // with it.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return Result::Unlockable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, since pread and close may change errno.
        int why = errno;
        char text[32] = {};
        ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
        long other = n > 0 ? std::strtol(text, nullptr, 10) : 0;
        ::close(fd);
        if (why != EWOULDBLOCK) {
            error = path + ": " + std::strerror(why);
            return Result::Unlockable;
        }
        error = "another copy of the game"
            + (other > 0 ? " (process " + std::to_string(other) + ")" : std::string())
            + " is already using the player folder " + folder;
        return Result::Busy;
    }
    // Who holds it, for the message of a second copy.
    std::string self = std::to_string(static_cast<long>(::getpid())) + "\n";
    bool told = ::ftruncate(fd, 0) == 0 && ::pwrite(fd, self.data(), self.size(), 0) > 0;
    (void)told; // the lock holds without the number too
    mFd = fd;
    return Result::Held;
}
