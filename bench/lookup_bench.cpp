/*
 * Times the pattern-table lookup over each byte code 0–255, and cp1252::encode over a 3000-unit
 * UTF-16 practice text; both report items processed per second.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/morse/pattern_table.h"
#include "engine/text/cp1252.h"

namespace {

void BM_LookupAllCodes(benchmark::State& state) {
    for (auto _ : state) {
        for (int code = 0; code < 256; ++code) {
            benchmark::DoNotOptimize(blinkora::lookup(static_cast<std::uint8_t>(code)));
        }
    }
    state.SetItemsProcessed(state.iterations() * 256);
}
BENCHMARK(BM_LookupAllCodes);

// A practice text mixing plain letters with the code page's specials and characters it lacks.
std::u16string practiceText(std::size_t length) {
    // The sample ends in CR LF, so line breaks are encoded as well.
    const std::u16string sample = u"Abcde fghij \u20ACs\u0160\u0178 \u00C6\u00D8\u00C5 \u0100\r\n";
    std::u16string text;
    while (text.size() < length) {
        text += sample;
    }
    // Truncates to exactly `length`, which may cut the last repeat of the sample partway through.
    text.resize(length);
    return text;
}

void BM_EncodeText(benchmark::State& state) {
    const std::u16string text = practiceText(3000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(blinkora::cp1252::encode(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_EncodeText);

}  // namespace
