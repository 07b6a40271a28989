// The Morse reader on arbitrary light changes (a camera or a video file can show anything):
// it must not crash, and what it reads must be made of the program's own characters, the
// placeholder and single word spaces between characters. Each input byte pair is one call:
// the first byte's low bits choose light(true), light(false), idle() or finish(), the second
// how many ms later it comes (times never go backwards, as the contract asks).

#include <cstddef>
#include <cstdint>

#include "engine/morse/marks_to_code.h"
#include "engine/morse/pattern_table.h"
#include "engine/reading/morse_reader.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

bool readable(std::uint8_t code) {
    return code == blinkora::kUnreadable ||
           blinkora::lookup(code).kind == blinkora::LookupKind::Pattern;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using blinkora::ReadSymbol;
    bool lastWasSpace = true;  // no word space before the first character
    blinkora::MorseReader reader([&](ReadSymbol symbol) {
        const bool space = symbol.kind == ReadSymbol::Kind::WordSpace;
        FUZZ_CHECK(!(space && lastWasSpace));
        FUZZ_CHECK(space || readable(symbol.code));
        lastWasSpace = space;
    });
    double now = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) {
        now += data[i + 1] * ((data[i] & 4) != 0 ? 10.0 : 1.0);
        switch (data[i] & 3) {
            case 0:
                reader.light(true, now);
                break;
            case 1:
                reader.light(false, now);
                break;
            case 2:
                reader.idle(now);
                break;
            default:
                reader.finish(now);
                break;
        }
        const blinkora::ReaderTiming timing = reader.timing();
        FUZZ_CHECK(timing.dotMs >= 0 && timing.dashMs >= 0 && timing.charGapMs >= 0);
    }
    return 0;
}
