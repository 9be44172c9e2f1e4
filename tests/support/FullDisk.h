#pragma once
// While one lives, no file of this process can grow past a few bytes, as on
// a full disk (also for root, whom folder permissions do not stop): writes
// fail with an error instead of a signal.
#include <csignal>
#include <sys/resource.h>

namespace lingtai::test {

class FullDisk {
public:
    FullDisk() {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tiny = saved;
        tiny.rlim_cur = 8;
        ok = setrlimit(RLIMIT_FSIZE, &tiny) == 0;
    }
    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    // The limit is in force.
    bool ok = false;

private:
    rlimit saved{};
    void (*previous)(int) = nullptr;
};

}  // namespace lingtai::test
