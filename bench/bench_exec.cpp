// Notes the monotonic clock in BENCH_EXEC_NS, then becomes the program
// named on its command line: the start-up probe subtracts it from the time
// at its entry, which gives the time spent before main (loading and
// relocating the shared libraries, their static initialisers).
//   bench_exec program [args...]
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_exec program [args...]\n");
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string ns =
        std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    setenv("BENCH_EXEC_NS", ns.c_str(), 1);
    execv(argv[1], argv + 1);
    std::fprintf(stderr, "bench_exec: %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
