#pragma once
// Keeps a data folder to one game at a time: two games on one folder would overwrite each
// other's progress. The lock is the kernel's (flock on a file in the folder), so it ends with
// the process that holds it however that process ends, and a killed game never blocks the next.
#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    /// Tries once, without waiting. `held()` tells whether this process now owns the folder;
    /// `error()` says why not (another game holds it, or the lock file cannot be opened).
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    /// True when the folder is in use by another process (as opposed to any other failure).
    bool inUse() const { return inUse_; }
    const std::string& error() const { return error_; }

    static std::filesystem::path LockPath(const std::filesystem::path& folder) {
        return folder / "cellmates.lock";
    }

private:
    int fd_ = -1;
    bool inUse_ = false;
    std::string error_;
};

}  // namespace engine
