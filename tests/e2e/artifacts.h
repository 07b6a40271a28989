#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace blinkora::e2e {

// Where a failing test leaves what it saw: <root>/<test name>, the root being
// $BLINKORA_ARTIFACTS_DIR or else the build folder's test-artifacts.
std::filesystem::path artifactsFolder(const std::string& testName);

void saveText(const std::filesystem::path& file, const std::string& text);
// 16-bit mono samples as a WAVE file.
void saveWav(const std::filesystem::path& file, const std::vector<int>& samples, int rate);
// The whole screen of the X server, as a PNG (ImageMagick's import).
void saveScreenshot(const std::filesystem::path& file);

}  // namespace blinkora::e2e
