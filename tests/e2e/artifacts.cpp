/*
 * Writes what a failed end-to-end test leaves behind into a folder per test: text files, a 16-bit
 * mono WAVE file written field by field, little-endian, and a screenshot of the X server taken by
 * running import.
 */
#include "artifacts.h"

#include <QProcess>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace blinkora::e2e {
namespace {

void put16(std::ofstream& out, std::uint16_t value) {
    // Low byte first, as the WAVE format wants.
    out.put(static_cast<char>(value & 0xff)).put(static_cast<char>(value >> 8));
}

void put32(std::ofstream& out, std::uint32_t value) {
    put16(out, static_cast<std::uint16_t>(value & 0xffff));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

}  // namespace

std::filesystem::path artifactsFolder(const std::string& testName) {
    const char* root = std::getenv("BLINKORA_ARTIFACTS_DIR");
    std::string name = testName;
    // A slash in the test name, as gtest gives parameterized tests, would otherwise make a
    // subfolder.
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::path(root != nullptr && *root != '\0' ? root : BLINKORA_ARTIFACTS) /
           name;
}

void saveText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

void saveWav(const std::filesystem::path& file, const std::vector<int>& samples, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    out << "RIFF";
    // The RIFF size counts everything after it: 36 bytes for "WAVE", the fmt chunk and the data
    // header, plus the samples.
    put32(out, 36 + dataBytes);
    out << "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<std::uint32_t>(rate));
    // Byte rate and block align for one channel of 2-byte samples.
    put32(out, static_cast<std::uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out << "data";
    put32(out, dataBytes);
    for (const int sample : samples) {
        put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample)));
    }
}

void saveScreenshot(const std::filesystem::path& file) {
    QProcess::execute(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"),
                                                 QString::fromStdString(file.string())});
}

}  // namespace blinkora::e2e
