// The pattern lookup and the keying sequencer playing an arbitrary text on simulated time,
// with devices that only record. Input layout: byte 0 the option bits (loop, voice, click,
// Caps Lock, Num Lock, screen mode, speech failing for codes from 0x80 up), bytes 1-2 the Speed
// field and bytes 3-4 the Space field (a NUL ends a field early: they hold two characters at
// most), the rest the control panel's text as Windows-1252 bytes.
//
// Checked between any two handlers: at most one timer enabled, the lamp lit exactly while `av`
// is, lock lights and screen following the lamp. Checked over the whole playback: the codes
// taken (including loop restarts and the ends of playback), the marks and their lengths, and
// every dark gap.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/morse/pattern_table.h"
#include "engine/text/errors.h"
#include "engine/text/integer_parse.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/sequencer_harness.h"

namespace {

using blinkora::CharPattern;
using blinkora::Error;
using blinkora::Lookup;
using blinkora::LookupKind;
using blinkora::RunSlot;
using blinkora::fuzz::Settings;

std::string field(const std::uint8_t* bytes) {
    std::string text;
    for (int i = 0; i < 2 && bytes[i] != 0; ++i) {
        text.push_back(static_cast<char>(bytes[i]));
    }
    return text;
}

bool readsAsPositive(const std::string& text) {
    try {
        return blinkora::parseInteger(text) > 0;
    } catch (const Error&) {
        return false;
    }
}

void checkLookup(std::uint8_t code, const Lookup& found) {
    const CharPattern& p = found.pattern;
    if (code == 32) {
        FUZZ_CHECK(found.kind == LookupKind::WordPause && p == CharPattern{});
        return;
    }
    if (code < 32 || code == 33) {
        FUZZ_CHECK(found.kind == LookupKind::EndOfPlayback && p == CharPattern{});
        return;
    }
    FUZZ_CHECK(found.kind == LookupKind::Pattern || found.kind == LookupKind::ErrorMark);
    FUZZ_CHECK(p.firstSlot >= 0 && p.firstSlot <= 5);
    for (int k = 0; k < 6; ++k) {
        const RunSlot& run = p.slots[static_cast<std::size_t>(k)];
        if (k < p.firstSlot) {
            FUZZ_CHECK(run == RunSlot{});
        } else if (found.kind == LookupKind::ErrorMark) {
            FUZZ_CHECK(k == 5 && run.markUnits == 6 && run.repeats == 1);
        } else {
            FUZZ_CHECK((run.markUnits == 1 || run.markUnits == 3) && run.repeats >= 1);
            FUZZ_CHECK(k == p.firstSlot ||
                       run.markUnits != p.slots[static_cast<std::size_t>(k - 1)].markUnits);
        }
    }
}

// The codes playback takes and the mark lengths it shows, walked from the text directly.
struct Expected {
    std::string taken;
    std::vector<int> markUnits;
};

Expected expectedPlayback(const Settings& s, std::size_t takeLimit) {
    Expected e;
    const auto length = static_cast<std::int64_t>(s.text.size());
    std::int64_t pos = 0;
    while (e.taken.size() < takeLimit) {
        ++pos;
        const auto code = pos <= length
                              ? static_cast<std::uint8_t>(s.text[static_cast<std::size_t>(pos - 1)])
                              : std::uint8_t{0};
        e.taken.push_back(static_cast<char>(code));
        if (s.voice && s.speechFails && code >= 0x80) {
            break;
        }
        const Lookup found = blinkora::lookup(code);
        checkLookup(code, found);
        if (found.kind == LookupKind::EndOfPlayback ||
            (found.kind == LookupKind::WordPause && !readsAsPositive(s.space))) {
            break;
        }
        for (int k = found.pattern.firstSlot; k < 6; ++k) {
            const RunSlot& run = found.pattern.slots[static_cast<std::size_t>(k)];
            e.markUnits.insert(e.markUnits.end(), static_cast<std::size_t>(run.repeats),
                               run.markUnits);
        }
        if (s.loop && length < pos + 3) {
            pos = 0;
        }
    }
    return e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) {
        return 0;
    }
    Settings s;
    s.loop = (data[0] & 0x01) != 0;
    s.voice = (data[0] & 0x02) != 0;
    s.click = (data[0] & 0x04) != 0;
    s.capsLock = (data[0] & 0x08) != 0;
    s.numLock = (data[0] & 0x10) != 0;
    s.screen = (data[0] & 0x20) != 0;
    s.speechFails = (data[0] & 0x40) != 0;
    s.speed = field(data + 1);
    s.space = field(data + 3);
    s.text.assign(reinterpret_cast<const char*>(data) + 5, size - 5);

    // A looping text plays for ever; the harness presses Stop after this many characters.
    const std::size_t takeLimit = 2 * s.text.size() + 8;
    blinkora::fuzz::SequencerHarness harness(s, takeLimit);
    harness.run();
    const Expected expected = expectedPlayback(s, takeLimit);
    FUZZ_CHECK(harness.taken() == expected.taken);
    FUZZ_CHECK(harness.markUnits() == expected.markUnits);
    return 0;
}
