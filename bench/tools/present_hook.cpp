// Preloaded into a program by `payline-probe startup`: after the program's first
// SDL_RenderPresent it writes the milliseconds since the probe started it to $PAYLINE_PROBE_OUT
// and ends the program on the spot.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    real(renderer);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* start = std::getenv("PAYLINE_PROBE_T0");
    const char* out = std::getenv("PAYLINE_PROBE_OUT");
    if (start && out) {
        const double ms = (static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec) -
                           std::strtod(start, nullptr)) /
                          1e6;
        if (FILE* f = std::fopen(out, "w")) {
            std::fprintf(f, "%.1f\n", ms);
            std::fclose(f);
        }
    }
    _exit(0);
}
