#include "engine/practice/key_practice.h"

#include <algorithm>

#include "engine/morse/pattern_table.h"

namespace blinkora {
namespace {

// The dots and dashes the pattern table gives the code; none when it has no pattern.
KeyedKinds kindsOf(std::uint8_t code) {
    KeyedKinds kinds;
    const Lookup found = lookup(code);
    if (found.kind != LookupKind::Pattern) {
        return kinds;
    }
    for (std::int32_t slot = found.pattern.firstSlot; slot < 6; ++slot) {
        const RunSlot& run = found.pattern.slots[static_cast<std::size_t>(slot)];
        (run.markUnits == 1 ? kinds.dots : kinds.dashes) += run.repeats;
    }
    return kinds;
}

}  // namespace

KeyPractice::KeyPractice(HandKey& key, double nowMs)
    : key_(key), reader_([this](ReadSymbol symbol) { onSymbol(symbol); }) {
    reader_.startDark(nowMs);
}

void KeyPractice::press(double nowMs) {
    if (held_) {
        return;
    }
    held_ = true;
    stuck_ = false;
    pressedAtMs_ = nowMs;
    lampLit_ = true;
    key_.keyDown();
}

// The mark goes to the reader whole, at its release, so that a hold that turns out to be a
// stuck key never reaches it.
void KeyPractice::release(double nowMs) {
    if (!held_) {
        return;
    }
    held_ = false;
    if (stuck_) {
        return;
    }
    lampLit_ = false;
    key_.keyUp();
    unread_.push_back({pressedAtMs_, nowMs - pressedAtMs_});
    reader_.light(true, pressedAtMs_);
    reader_.light(false, nowMs);
}

void KeyPractice::tick(double nowMs) {
    if (!held_) {
        reader_.idle(nowMs);
    } else if (!stuck_ && nowMs - pressedAtMs_ > kStuckKeyMs) {
        stuck_ = true;
        lampLit_ = false;
        key_.keyUp();
    }
}

void KeyPractice::clear(double nowMs) {
    if (lampLit_) {
        lampLit_ = false;
        key_.keyUp();
    }
    held_ = false;
    stuck_ = false;
    reader_.reset();
    reader_.startDark(nowMs);
    text_.clear();
    unread_.clear();
    recent_.clear();
    keyed_ = {};
}

void KeyPractice::onSymbol(ReadSymbol symbol) {
    if (symbol.kind == ReadSymbol::Kind::WordSpace) {
        text_.push_back(' ');
        return;
    }
    text_.push_back(static_cast<char>(symbol.code));
    const KeyedKinds kinds = kindsOf(symbol.code);
    keyed_.dots += kinds.dots;
    keyed_.dashes += kinds.dashes;
    // An unreadable character (or one the reader split from more marks) takes what is left.
    const auto wanted = static_cast<std::size_t>(kinds.dots + kinds.dashes);
    const std::size_t taken = wanted == 0 ? unread_.size() : std::min(wanted, unread_.size());
    KeyedCharacter character{
        symbol.code, {unread_.begin(), unread_.begin() + static_cast<std::ptrdiff_t>(taken)}};
    unread_.erase(unread_.begin(), unread_.begin() + static_cast<std::ptrdiff_t>(taken));
    recent_.push_back(std::move(character));
    if (recent_.size() > kRecentCharacters) {
        recent_.pop_front();
    }
}

}  // namespace blinkora
