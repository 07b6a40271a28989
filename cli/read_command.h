#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/light/light_types.h"

namespace blinkora {

// What `blinkora-read VIDEO [--region X,Y,W,H]` was asked to do.
struct ReadRequest {
    std::string videoPath;
    std::optional<PixelRect> region;
};

// Reads the command line (without the program name). Throws Error with a one-line reason for a
// missing video, an unknown option or a region that is not four whole numbers with a positive
// width and height.
ReadRequest parseReadArguments(const std::vector<std::string>& arguments);

// The UTF-8 text of a Windows-1252 code, as printed.
std::string utf8Of(unsigned char code);

}  // namespace blinkora
