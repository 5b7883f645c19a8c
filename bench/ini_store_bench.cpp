#include <benchmark/benchmark.h>

#include <string>

#include "platform/ini_store.h"

namespace platform {
namespace {

class OneFile final : public FileSystem {
public:
    FileRead read(const std::string&) override { return {FileRead::Status::ok, text, {}}; }
    FileWrite write_atomic(const std::string&, std::string_view) override { return {}; }
    std::string text;
};

// A save file grown to `bytes` by distinct keys, as a hand-edited or damaged one might be: the
// start reads it whole, so the time must grow with its size and no faster.
void BM_LoadLargeSaveFile(benchmark::State& state) {
    OneFile files;
    files.text = "[prefs]\ndenom=1\n[fakemoney]\n";
    for (int i = 0; files.text.size() < static_cast<std::size_t>(state.range(0)); ++i)
        files.text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    for (auto _ : state) {
        IniStore store(files, "savedata.ini");
        store.load();
        benchmark::DoNotOptimize(store.read("fakemoney", "key1", 0));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadLargeSaveFile)->RangeMultiplier(4)->Range(8 << 10, 512 << 10)->Complexity(benchmark::oN);

}  // namespace
}  // namespace platform
