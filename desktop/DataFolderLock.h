#pragma once

#include <string>

// One copy of the game per player folder. Two copies on one folder would each keep
// their own coins and write over the other's, so the first to start holds the lock
// file "glimmora.lock" there for as long as it runs (the system lets go of it however
// the game ends, a kill too) and a second copy is told so and does not start. The
// copy that holds the folder also clears the temporary files a killed run left there.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "glimmora.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    enum class Result {
        Held, // this copy holds the folder
        Busy, // another copy holds it; `error` names it
        Unlockable, // no lock file can be made there (a read-only folder): nothing is saved anyway
    };
    Result take(const std::string& folder, std::string& error);

private:
    int mFd = -1;
};
