#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path path = LockPath(folder);
    // No O_TRUNC and no writes: the file only carries the lock. O_NOFOLLOW and O_NONBLOCK keep a
    // planted symlink or FIFO from redirecting or freezing the start.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) {
        error_ =
            "The lock file \"" + path.string() + "\" cannot be opened: " + std::strerror(errno);
        return;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error_ = "The lock file \"" + path.string() + "\" is not a regular file";
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int lockError = errno;
        ::close(fd);
        inUse_ = lockError == EWOULDBLOCK;
        error_ = inUse_ ? "Another game is already using the data folder \"" + folder.string() +
                              "\"; close it first, or start this one with another --data-dir"
                        : "The data folder \"" + folder.string() +
                              "\" cannot be locked: " + std::strerror(lockError);
        return;
    }
    fd_ = fd;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor releases the lock
    }
}

}  // namespace engine
