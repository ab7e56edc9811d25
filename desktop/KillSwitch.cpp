/*
 * Counts disk changes from two sources, the write-step hook of FileUtils and a wrapper around
 * SQLite's default file layer, in one shared counter, and raises SIGKILL when the counter reaches
 * a chosen number. Each wrapped change is passed to the real layer first and counted after it
 * returns, so the kill falls between two changes. The wrapper becomes SQLite's default layer, so
 * it must be in place before the databases it should watch are opened.
 */
#include "KillSwitch.h"

#include "platform/core/FileUtils.h"

#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <cstring>

namespace KillSwitch {

namespace {

std::atomic<long> gSteps { 0 };
// 0 means no kill: step() compares after incrementing, so the first value it compares is 1.
long gKillAt = 0;
bool gFailWrites = false;
bool gShimInstalled = false;

void step()
{
    // The atomic increment hands each number to one caller, so with a limit of 3 exactly the third
    // step kills, whichever threads the steps come from.
    if (++gSteps == gKillAt) {
        std::raise(SIGKILL);
    }
}

void onFileStep(plat::FileUtils::WriteStep, const std::string&)
{
    step();
}

// A shim over SQLite's own file layer that counts every change it makes to the disk.
struct ShimFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* gReal = nullptr;
sqlite3_vfs gShim;
sqlite3_io_methods gMethods;

sqlite3_file* real(sqlite3_file* file)
{
    return reinterpret_cast<ShimFile*>(file)->real;
}

int shimClose(sqlite3_file* f)
{
    return real(f)->pMethods->xClose(real(f));
}
int shimRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), data, amount, offset);
}
int shimWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    // A refused write returns before the real layer is called and is not counted as a step.
    if (gFailWrites) {
        return SQLITE_IOERR_WRITE;
    }
    int code = real(f)->pMethods->xWrite(real(f), data, amount, offset);
    step();
    return code;
}
int shimTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    int code = real(f)->pMethods->xTruncate(real(f), size);
    step();
    return code;
}
int shimSync(sqlite3_file* f, int flags)
{
    int code = real(f)->pMethods->xSync(real(f), flags);
    step();
    return code;
}
int shimFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    return real(f)->pMethods->xFileSize(real(f), size);
}
int shimLock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xLock(real(f), level);
}
int shimUnlock(sqlite3_file* f, int level)
{
    return real(f)->pMethods->xUnlock(real(f), level);
}
int shimCheckReservedLock(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int shimFileControl(sqlite3_file* f, int op, void* arg)
{
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int shimSectorSize(sqlite3_file* f)
{
    return real(f)->pMethods->xSectorSize(real(f));
}
int shimDeviceCharacteristics(sqlite3_file* f)
{
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}

int shimOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* shim = reinterpret_cast<ShimFile*>(file);
    // SQLite allocates one block of szOsFile bytes for a file: the ShimFile lies at its front and
    // the real layer's file object directly behind it.
    shim->real = reinterpret_cast<sqlite3_file*>(shim + 1);
    int code = gReal->xOpen(gReal, name, shim->real, flags, outFlags);
    // SQLite closes a file whose methods are set even when the open failed.
    shim->base.pMethods = shim->real->pMethods ? &gMethods : nullptr;
    return code;
}

int shimDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    int code = gReal->xDelete(gReal, name, syncDir);
    step();
    return code;
}

void installShim()
{
    if (gShimInstalled) {
        return;
    }
    gShimInstalled = true;
    gReal = sqlite3_vfs_find(nullptr);
    if (!gReal) {
        return;
    }
    // Copying the whole real layer keeps its remaining entries, such as those for paths and time;
    // only opening and deleting are replaced.
    gShim = *gReal;
    gShim.pNext = nullptr;
    gShim.zName = "glimmora-kill-switch";
    // Room for both objects: a 16-byte ShimFile and a real size of 120 make 136 bytes. Without the
    // sum the real layer would write past the block.
    gShim.szOsFile = static_cast<int>(sizeof(ShimFile)) + gReal->szOsFile;
    gShim.xOpen = shimOpen;
    gShim.xDelete = shimDelete;
    std::memset(&gMethods, 0, sizeof gMethods);
    // Version 1: no shared memory and no memory-mapped pages, so no change escapes the count.
    gMethods.iVersion = 1;
    gMethods.xClose = shimClose;
    gMethods.xRead = shimRead;
    gMethods.xWrite = shimWrite;
    gMethods.xTruncate = shimTruncate;
    gMethods.xSync = shimSync;
    gMethods.xFileSize = shimFileSize;
    gMethods.xLock = shimLock;
    gMethods.xUnlock = shimUnlock;
    gMethods.xCheckReservedLock = shimCheckReservedLock;
    gMethods.xFileControl = shimFileControl;
    gMethods.xSectorSize = shimSectorSize;
    gMethods.xDeviceCharacteristics = shimDeviceCharacteristics;
    // The 1 makes this the default, used by each later open that names no layer.
    sqlite3_vfs_register(&gShim, 1);
}

} // namespace

void install(long afterSteps)
{
    if (afterSteps <= 0) {
        return;
    }
    gKillAt = afterSteps;
    gSteps = 0;
    plat::FileUtils::setWriteStepHook(onFileStep);
    installShim();
}

void failRecordWrites()
{
    gFailWrites = true;
    installShim();
}

long stepsSeen()
{
    return gSteps;
}

} // namespace KillSwitch
