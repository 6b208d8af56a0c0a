#include "engine/core/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

int OpenRegularFileForAppend(const std::string& path, std::string& error, bool alsoRead) {
    // Asked first for a clear message (a FIFO without a reader fails the open with ENXIO);
    // the open below checks again, since the name may change in between.
    struct stat found {};
    if (::stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
        error = "it is not a regular file";
        return -1;
    }
    const int fd =
        ::open(path.c_str(),
               (alsoRead ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND | O_CLOEXEC | O_NONBLOCK, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = "it is not a regular file";
        return -1;
    }
    // Writes to a regular file never wait anyway; plain blocking mode keeps them whole.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace engine
