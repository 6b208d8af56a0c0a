// Preloaded into the game by the end-to-end tests to make a kill land at an exact point: the
// process is killed right after its Nth flush to disk (fsync or fdatasync) has returned, N taken
// from CELLMATES_KILL_AFTER_SYNC. What that flush made durable stays; nothing after it happens.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<long> syncs{0};

void CountSync() {
    const char* limit = std::getenv("CELLMATES_KILL_AFTER_SYNC");
    if (limit && syncs.fetch_add(1) + 1 == std::atol(limit)) {
        ::raise(SIGKILL);
    }
}

using SyncFunction = int (*)(int);

int CallReal(const char* name, int fd) {
    auto real = reinterpret_cast<SyncFunction>(::dlsym(RTLD_NEXT, name));
    return real ? real(fd) : -1;
}

}  // namespace

extern "C" int fdatasync(int fd) {
    int result = CallReal("fdatasync", fd);
    CountSync();
    return result;
}

extern "C" int fsync(int fd) {
    int result = CallReal("fsync", fd);
    CountSync();
    return result;
}
