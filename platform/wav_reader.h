#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace blinkora {

// The playable part of a RIFF WAVE file holding integer PCM.
struct WavSound {
    int channels = 0;
    int sampleRate = 0;     // frames per second
    int bitsPerSample = 0;  // 8 (unsigned) or 16 (signed, little-endian)
    std::string_view data;  // whole frames only; points into the file passed to readWav
};

// Reads the "fmt " and "data" chunks wherever they sit among the file's chunks (other chunks
// are skipped, odd-sized chunks carry their pad byte). A data chunk that claims more bytes
// than the file holds is cut to what is there. Returns nullopt for anything else than 8- or
// 16-bit PCM with at least one channel and a positive rate, or a file without both chunks.
std::optional<WavSound> readWav(std::string_view file);

}  // namespace blinkora
