// payline-probe: measures a program from outside for scripts/measure.
//   startup HOOK.so PROGRAM ARGS...   milliseconds from exec to the first SDL_RenderPresent
//   idle-cpu WARMUP SECONDS PROGRAM ARGS...   share of one core used after WARMUP seconds
//   peak-rss PROGRAM ARGS...          peak resident memory of a run to its end, after its output,
//                                     as peak_rss_mb=MB
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The variables are set in the child, so the probe's own environment stays as it was. The start
// time is taken last before exec, in nanoseconds on CLOCK_MONOTONIC, the clock the hook reads: 12
// s and 5 ns become 12000000005.
pid_t start(char** argv, const char* hook, const std::string& out) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (hook) {
        setenv("LD_PRELOAD", hook, 1);
        setenv("PAYLINE_PROBE_OUT", out.c_str(), 1);
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        setenv("PAYLINE_PROBE_T0", std::to_string(now.tv_sec * 1'000'000'000LL + now.tv_nsec).c_str(), 1);
    }
    // execvp returns only on failure. _exit then ends the child without flushing stdio buffers
    // copied from the parent.
    execvp(argv[0], argv);
    std::perror(argv[0]);
    _exit(127);
}

// utime + stime of a running process, in seconds.
double cpu_seconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // A command name may itself hold spaces or brackets, so counting starts after the last ')'.
    // Skipping ") " lands on field 3; fields 14 and 15 are in clock ticks, so 150 + 50 ticks at
    // 100 per second give 2.0.
    std::istringstream fields(text.substr(text.rfind(')') + 2));  // after the command name
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field && i <= 15; ++i)
        if (i >= 14) ticks += std::stod(field);
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

int usage() {
    std::fputs(
        "usage: payline-probe startup HOOK.so PROGRAM ARGS... | idle-cpu WARMUP SECONDS PROGRAM ARGS... |"
        " peak-rss PROGRAM ARGS...\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    const std::string mode = argv[1];
    if (mode == "startup" && argc >= 4) {
        // The process id keeps probes running side by side apart, and removing the file first
        // keeps an old result from being read as this one.
        const std::string out = "/tmp/payline-probe-" + std::to_string(getpid());
        std::remove(out.c_str());
        const pid_t pid = start(argv + 3, argv[2], out);
        int status = 0;
        // The 1 ms polling does not blur the result, which the hook measures itself. After a kill
        // the second waitpid reaps the child.
        for (int waited = 0; waitpid(pid, &status, WNOHANG) == 0; ++waited) {
            if (waited > 20000) {  // 20 s without a present
                kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                return 1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::ifstream result(out);
        std::string ms;
        // A program that ended before its first present left no file to read.
        if (!(result >> ms)) return 1;
        std::remove(out.c_str());
        std::printf("%s\n", ms.c_str());
        return 0;
    }
    if (mode == "idle-cpu" && argc >= 5) {
        const double warmup = std::atof(argv[2]), seconds = std::atof(argv[3]);
        const pid_t pid = start(argv + 4, nullptr, {});
        std::this_thread::sleep_for(std::chrono::duration<double>(warmup));
        // Start-up work is left out by taking the difference. The wall time is measured because a
        // sleep can overrun: 0.15 s used in 5 s prints 3.0, and several busy threads can pass 100.
        const double before = cpu_seconds(pid);
        const auto t0 = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        const double used = cpu_seconds(pid) - before;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        std::printf("%.1f\n", 100 * used / wall);
        return 0;
    }
    if (mode == "peak-rss") {
        const pid_t pid = start(argv + 2, nullptr, {});
        int status = 0;
        rusage usage{};
        // wait4 reports this child's own usage. Linux gives ru_maxrss in KiB, so 51200 prints as
        // 50.0; a failed run prints no figure.
        if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
        std::printf("peak_rss_mb=%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024);
        return 0;
    }
    return usage();
}
