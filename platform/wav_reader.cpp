/*
 * Parses a RIFF WAVE file held in memory into its PCM format and its sample data. readWav walks
 * the chunks that follow the 12-byte header. It hands "fmt " to readFormat and keeps the last
 * "data" chunk it sees, then trims that chunk to whole frames.
 */
#include "platform/wav_reader.h"

namespace blinkora {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::size_t kChunkHeader = 8;
constexpr std::size_t kFmtMinSize = 16;

std::uint32_t le(std::string_view bytes, std::size_t at, int width) {
    std::uint32_t value = 0;
    // Reading from the last byte down puts the first byte lowest: 0x44 0xAC 0x00 0x00 gives 44100.
    for (int i = width - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

bool readFormat(std::string_view chunk, WavSound& sound) {
    // The fmt body holds the format tag at offset 0, channels at 2, the rate at 4 and the bits per
    // sample at 14.
    if (chunk.size() < kFmtMinSize || le(chunk, 0, 2) != kFormatPcm) {
        return false;
    }
    const std::uint32_t channels = le(chunk, 2, 2);
    const std::uint32_t rate = le(chunk, 4, 4);
    const std::uint32_t bits = le(chunk, 14, 2);
    // Only 8- and 16-bit PCM is accepted, with at least one channel and a rate from 1 to
    // 1,000,000.
    if (channels == 0 || rate == 0 || rate > 1'000'000 || (bits != 8 && bits != 16)) {
        return false;
    }
    sound.channels = static_cast<int>(channels);
    sound.sampleRate = static_cast<int>(rate);
    sound.bitsPerSample = static_cast<int>(bits);
    return true;
}

}  // namespace

std::optional<WavSound> readWav(std::string_view file) {
    if (file.size() < 12 || file.substr(0, 4) != "RIFF" || file.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WavSound sound;
    bool haveFormat = false;
    std::optional<std::string_view> data;
    for (std::size_t at = 12; at + kChunkHeader <= file.size();) {
        const std::string_view id = file.substr(at, 4);
        const std::size_t size = le(file, at + 4, 4);
        // substr clamps to the input, so a chunk claiming more than remains gets the bytes that
        // are there.
        const std::string_view body = file.substr(at + kChunkHeader, size);
        if (id == "fmt ") {
            if (!readFormat(body, sound)) {
                return std::nullopt;
            }
            haveFormat = true;
        } else if (id == "data") {
            data = body;
        }
        if (size > file.size() - at - kChunkHeader) {
            break;  // this chunk runs past the end of the file: nothing follows it
        }
        // Chunk bodies are padded to an even length; a size of 5 advances 8 + 5 + 1 = 14 bytes.
        at += kChunkHeader + size + (size % 2);
    }
    if (!haveFormat || !data) {
        return std::nullopt;
    }
    // A partial last frame is cut off: stereo 16-bit frames take 4 bytes, so 10 data bytes keep 8.
    const std::size_t frame = static_cast<std::size_t>(sound.channels * sound.bitsPerSample / 8);
    sound.data = data->substr(0, data->size() - data->size() % frame);
    return sound;
}

}  // namespace blinkora
