#pragma once

#include <array>
#include <cstdint>

namespace blinkora {

// How often each Windows-1252 character was sent in checked runs and how often it was copied
// right. A character not sent yet reads {0, 0}.
class CharacterTally {
public:
    struct Count {
        int sent = 0;
        int right = 0;
    };

    void add(char character, bool right) {
        Count& count = counts_[index(character)];
        ++count.sent;
        count.right += right ? 1 : 0;
    }
    Count of(char character) const { return counts_[index(character)]; }

private:
    static std::size_t index(char character) { return static_cast<std::uint8_t>(character); }

    std::array<Count, 256> counts_{};
};

}  // namespace blinkora
