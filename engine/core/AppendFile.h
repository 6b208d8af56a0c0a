#pragma once
// Opening a file of the data folder to append to it. Whatever sits under the name, the open
// neither waits (a FIFO with no reader would block the game in open()) nor writes into anything
// but a regular file.
#include <string>

namespace engine {

/// A descriptor open for appending to `path` (created when missing), or -1 with `error` saying
/// why: the open failed, or the name is a FIFO, a device or a folder. `alsoRead` opens it for
/// reading too (writes still go to its end).
int OpenRegularFileForAppend(const std::string& path, std::string& error, bool alsoRead = false);

}  // namespace engine
