#include "engine/platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr const char* kFolderName = "cellmates";

std::string Quoted(const fs::path& path) {
    std::string text = path.string();
    text.insert(text.begin(), '"');
    text.push_back('"');
    return text;
}

// Empty when a file can be created, written and removed in `folder`. The probe is a new file
// made for the check alone (O_EXCL never follows a planted link nor opens an existing file) and
// is removed whether or not the write went through.
std::string CheckWritable(const fs::path& folder) {
    const std::string refused = "Could not write files in the data folder " + Quoted(folder);
    for (int attempt = 0; attempt < 16; ++attempt) {
        fs::path probe =
            folder / (".write-check-" + std::to_string(::getpid()) + "-" + std::to_string(attempt));
        int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;  // someone else's file or link: leave it and pick another name
            }
            return refused + ": " + std::strerror(errno);
        }
        const bool written = ::write(fd, "ok", 2) == 2;
        const int writeError = errno;
        ::close(fd);
        ::unlink(probe.c_str());
        return written ? std::string() : refused + ": " + std::strerror(writeError);
    }
    return refused + ": every probe name is taken";
}

std::string Prepare(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        return "Could not create the data folder " + Quoted(folder) + ": " + error.message();
    }
    if (!fs::is_directory(folder, error)) {
        return "The data folder " + Quoted(folder) + " is not a folder";
    }
    return CheckWritable(folder);
}

}  // namespace

const char* DataFolder::SystemEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if ((value == nullptr || *value == '\0') && std::string_view(name) == "HOME") {
        // getpwuid keeps its answer in static storage, which is what a getenv-like result needs.
        if (const passwd* user = ::getpwuid(::getuid())) {
            return user->pw_dir;
        }
    }
    return value;
}

fs::path DataFolder::Locate(const std::optional<std::string>& dataDir,
                            const Environment& environment, std::string* error) {
    if (dataDir) {
        if (dataDir->empty()) {
            *error = "The data folder given with --data-dir is empty";
            return {};
        }
        return fs::path(*dataDir);
    }
    // Relative values are ignored: a data home must not move with the working directory.
    const char* dataHome = environment("XDG_DATA_HOME");
    if (dataHome && fs::path(dataHome).is_absolute()) {
        return fs::path(dataHome) / kFolderName;
    }
    const char* home = environment("HOME");
    if (home && *home != '\0') {
        return fs::path(home) / ".local" / "share" / kFolderName;
    }
    *error = "No data folder: neither --data-dir, XDG_DATA_HOME nor HOME is set";
    return {};
}

DataFolder DataFolder::Resolve(const std::optional<std::string>& dataDir,
                               const Environment& environment) {
    DataFolder folder;
    folder.path = Locate(dataDir, environment, &folder.error);
    if (folder.ok()) {
        folder.error = Prepare(folder.path);
    }
    return folder;
}

}  // namespace engine
