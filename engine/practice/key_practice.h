#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/keying/hand_key.h"
#include "engine/reading/morse_reader.h"

namespace blinkora {

// One mark the learner keyed: when it began and how long the key was held, in ms.
struct KeyedMark {
    double startMs = 0;
    double lengthMs = 0;
};

// A character read, with the marks that made it.
struct KeyedCharacter {
    std::uint8_t code = 0;
    std::vector<KeyedMark> marks;
};

// How many dots and dashes the characters read so far have: a figure for them is measured
// only once one was keyed.
struct KeyedKinds {
    int dots = 0;
    int dashes = 0;
};

// Sending practice with a hand key: lights the lamp while the key is held, reads the keying
// as it forms and keeps the last few characters' marks. A key held longer than kStuckKeyMs is
// a stuck key: the lamp goes dark and that hold is not read as a mark. Single-threaded; times
// in ms from the clock the caller uses throughout, never going backwards.
class KeyPractice {
public:
    static constexpr double kStuckKeyMs = 5000;
    static constexpr std::size_t kRecentCharacters = 5;

    // key must outlive this object. nowMs starts the reading on a dark lamp.
    KeyPractice(HandKey& key, double nowMs);
    KeyPractice(const KeyPractice&) = delete;
    KeyPractice& operator=(const KeyPractice&) = delete;

    // The key went down or up. A press while held (or while a stuck key is still down) and a
    // release while up are ignored.
    void press(double nowMs);
    void release(double nowMs);
    // Call every few tens of ms: completes characters and words as the dark lasts, and finds
    // a stuck key.
    void tick(double nowMs);
    // Forgets the text, the marks and the speed learned.
    void clear(double nowMs);

    bool held() const { return held_; }
    // True from the moment a hold passed kStuckKeyMs until the next press.
    bool stuck() const { return stuck_; }
    // What was read: Windows-1252 codes, ' ' for a word space.
    const std::string& text() const { return text_; }
    ReaderTiming timing() const { return reader_.timing(); }
    KeyedKinds keyed() const { return keyed_; }
    // The last kRecentCharacters characters read, oldest first.
    const std::deque<KeyedCharacter>& recent() const { return recent_; }

private:
    void onSymbol(ReadSymbol symbol);

    HandKey& key_;
    MorseReader reader_;
    bool held_ = false;
    bool stuck_ = false;
    bool lampLit_ = false;
    double pressedAtMs_ = 0;
    std::string text_;
    std::vector<KeyedMark> unread_;  // marks not yet part of a character read
    std::deque<KeyedCharacter> recent_;
    KeyedKinds keyed_;
};

}  // namespace blinkora
