// How the terminal input decoder's time grows with the length of what it decodes: a pasted
// control string, a run of CSI parameters, and plain typing, at three lengths each. Bytes per
// second that stay the same from the shortest to the longest show it linear.

#include "ui/terminal/input_decoder.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string input(int kind, std::size_t length) {
    switch (kind) {
    case 0:
        return "\x1b]52;c;" + std::string(length, 'p') + "\x07x";
    case 1: {
        std::string run = "\x1b[";
        while (run.size() < length)
            run += "1;";
        return run + "~x";
    }
    default:
        return std::string(length, 'a');
    }
}

void decode(benchmark::State& state) {
    const std::string bytes =
        input(static_cast<int>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state) {
        ui::terminal::InputDecoder decoder;
        for (const char c : bytes)
            decoder.feed(static_cast<std::uint8_t>(c));
        decoder.finish();
        ui::terminal::DecodedInput decoded;
        while (decoder.take(decoded))
            benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(decode)
    ->ArgNames({"kind", "bytes"})
    ->ArgsProduct({{0, 1, 2}, {16 * 1024, 128 * 1024, 1024 * 1024}})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
