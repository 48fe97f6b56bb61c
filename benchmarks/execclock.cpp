// Starts a program with the moment of its exec in BENCH_EXEC_MONOTONIC_NS, so the
// program can tell how long it took from exec to a point of its own choosing. Plain
// C++ without Qt: nothing here should cost time before the exec.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: execclock PROGRAM [ARGUMENT ...]\n", stderr);
        return 2;
    }
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string stamp = std::to_string(static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    setenv("BENCH_EXEC_MONOTONIC_NS", stamp.c_str(), 1);
    execvp(argv[1], argv + 1);
    std::fprintf(stderr, "execclock: cannot start %s: %s\n", argv[1], std::strerror(errno));
    return 127;
}
