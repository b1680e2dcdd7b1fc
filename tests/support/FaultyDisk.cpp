/*
 * Wraps the engine's default file layer in a layer named "faulty" and registers it as the new
 * default. Its file methods hand each call to the real file. Reads and writes first ask failsNow
 * whether they are the armed failure. install() copies the real layer once and swaps in vfsOpen,
 * which puts the real file object right after the wrapper in the room reserved through szOsFile.
 * arm() sets a countdown, a kind and a thread under armMutex. failsNow counts down only for
 * matching operations on that thread and fires once. Then remaining stays 0 and every later
 * operation passes.
 */
#include "support/FaultyDisk.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <sqlite3.h>
#include <thread>

namespace {

// The engine's own file object follows ours in the same allocation.
struct FaultyFile {
    // `base` must come first so that the engine's sqlite3_file pointer can be cast to FaultyFile
    // and back.
    sqlite3_file base;
    sqlite3_file *real;
};

sqlite3_vfs *realVfs = nullptr;
sqlite3_vfs faultyVfs;
sqlite3_io_methods faultyMethods;

std::mutex armMutex;
std::thread::id armedThread;
FaultyDisk::Failure armedFailure = FaultyDisk::Failure::Read;
int remaining = 0; // operations of the armed kind until the failing one; 0: not armed
// Atomic so that fired() can read it without the mutex; failsNow sets it and arm() clears it, both
// under the mutex.
std::atomic<bool> hasFired{false};

// Whether this operation is the one that fails.
bool failsNow(FaultyDisk::Failure kind)
{
    const std::lock_guard lock(armMutex);
    if (remaining == 0 || kind != armedFailure || std::this_thread::get_id() != armedThread)
        return false;
    // Example: arm(Write, 3) sets remaining to 3. The first two matching writes take it to 2 and 1
    // and pass. The third takes it to 0 and fails, and with 0 every later write passes.
    if (--remaining > 0)
        return false;
    hasFired = true;
    return true;
}

sqlite3_file *real(sqlite3_file *file)
{
    return reinterpret_cast<FaultyFile *>(file)->real;
}

int fileClose(sqlite3_file *file)
{
    return real(file)->pMethods->xClose(real(file));
}

int fileRead(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    if (failsNow(FaultyDisk::Failure::Read))
        return SQLITE_IOERR_READ;
    return real(file)->pMethods->xRead(real(file), buffer, amount, offset);
}

int fileWrite(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    // A write fails as SQLITE_FULL and a read as SQLITE_IOERR_READ, one code for each Failure
    // kind.
    if (failsNow(FaultyDisk::Failure::Write))
        return SQLITE_FULL;
    return real(file)->pMethods->xWrite(real(file), buffer, amount, offset);
}

int fileTruncate(sqlite3_file *file, sqlite3_int64 size)
{
    return real(file)->pMethods->xTruncate(real(file), size);
}

int fileSync(sqlite3_file *file, int flags)
{
    return real(file)->pMethods->xSync(real(file), flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return real(file)->pMethods->xFileSize(real(file), size);
}

int fileLock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xLock(real(file), level);
}

int fileUnlock(sqlite3_file *file, int level)
{
    return real(file)->pMethods->xUnlock(real(file), level);
}

int fileCheckReservedLock(sqlite3_file *file, int *reserved)
{
    return real(file)->pMethods->xCheckReservedLock(real(file), reserved);
}

int fileControl(sqlite3_file *file, int op, void *argument)
{
    return real(file)->pMethods->xFileControl(real(file), op, argument);
}

int fileSectorSize(sqlite3_file *file)
{
    return real(file)->pMethods->xSectorSize(real(file));
}

int fileDeviceCharacteristics(sqlite3_file *file)
{
    return real(file)->pMethods->xDeviceCharacteristics(real(file));
}

int fileShmMap(sqlite3_file *file, int region, int size, int extend, void volatile **memory)
{
    return real(file)->pMethods->xShmMap(real(file), region, size, extend, memory);
}

int fileShmLock(sqlite3_file *file, int offset, int count, int flags)
{
    return real(file)->pMethods->xShmLock(real(file), offset, count, flags);
}

void fileShmBarrier(sqlite3_file *file)
{
    real(file)->pMethods->xShmBarrier(real(file));
}

int fileShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return real(file)->pMethods->xShmUnmap(real(file), deleteFlag);
}

int fileFetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **pointer)
{
    // No memory-mapped reads: every read goes through fileRead.
    (void)file;
    (void)offset;
    (void)amount;
    *pointer = nullptr;
    return SQLITE_OK;
}

int fileUnfetch(sqlite3_file *file, sqlite3_int64 offset, void *pointer)
{
    (void)file;
    (void)offset;
    (void)pointer;
    return SQLITE_OK;
}

int vfsOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *faulty = reinterpret_cast<FaultyFile *>(file);
    // The real file object sits just past the wrapper, in the extra bytes that install() added to
    // szOsFile.
    faulty->real = reinterpret_cast<sqlite3_file *>(faulty + 1);
    const int rc = realVfs->xOpen(realVfs, name, faulty->real, flags, outFlags);
    // Stays null when the real open left its methods null, so the engine never calls xClose
    // through the wrapper on a file that did not open.
    faulty->base.pMethods = faulty->real->pMethods != nullptr ? &faultyMethods : nullptr;
    return rc;
}

} // namespace

void FaultyDisk::install()
{
    static std::once_flag once;
    std::call_once(once, [] {
        realVfs = sqlite3_vfs_find(nullptr);
        faultyVfs = *realVfs;
        faultyVfs.zName = "faulty";
        faultyVfs.szOsFile = int(sizeof(FaultyFile)) + realVfs->szOsFile;
        faultyVfs.xOpen = vfsOpen;
        faultyVfs.pNext = nullptr;
        std::memset(&faultyMethods, 0, sizeof faultyMethods);
        faultyMethods.iVersion = 3;
        faultyMethods.xClose = fileClose;
        faultyMethods.xRead = fileRead;
        faultyMethods.xWrite = fileWrite;
        faultyMethods.xTruncate = fileTruncate;
        faultyMethods.xSync = fileSync;
        faultyMethods.xFileSize = fileSize;
        faultyMethods.xLock = fileLock;
        faultyMethods.xUnlock = fileUnlock;
        faultyMethods.xCheckReservedLock = fileCheckReservedLock;
        faultyMethods.xFileControl = fileControl;
        faultyMethods.xSectorSize = fileSectorSize;
        faultyMethods.xDeviceCharacteristics = fileDeviceCharacteristics;
        faultyMethods.xShmMap = fileShmMap;
        faultyMethods.xShmLock = fileShmLock;
        faultyMethods.xShmBarrier = fileShmBarrier;
        faultyMethods.xShmUnmap = fileShmUnmap;
        faultyMethods.xFetch = fileFetch;
        faultyMethods.xUnfetch = fileUnfetch;
        // The second argument 1 makes it the default, so connections opened later without naming a
        // layer go through it.
        sqlite3_vfs_register(&faultyVfs, 1);
    });
}

void FaultyDisk::arm(Failure failure, int nth)
{
    const std::lock_guard lock(armMutex);
    armedThread = std::this_thread::get_id();
    armedFailure = failure;
    // An `nth` of 0 leaves the disk unarmed, because failsNow reads remaining 0 as not armed.
    remaining = nth;
    hasFired = false;
}

void FaultyDisk::disarm()
{
    const std::lock_guard lock(armMutex);
    remaining = 0;
}

bool FaultyDisk::fired()
{
    // Stays true after the fault until the next arm().
    return hasFired;
}
