#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/light/light_types.h"

namespace blinkora {

// blinkora-read's exit statuses, as its usage lists them.
enum ReadStatus : int {
    kMorseRead = 0,        // the text was printed
    kVideoUnreadable = 1,  // the video is missing, not a video, or damaged
    kBadCommandLine = 2,   // a wrong command line, or a region that does not fit the picture
    kNoMorseFound = 3,     // the video was read to its end without a character (a still picture)
};

// What `blinkora-read [--region X,Y,W,H] VIDEO` was asked to do.
struct ReadRequest {
    enum class Action { Read, ShowUsage, ShowVersion };
    Action action = Action::Read;
    std::string videoPath;  // kStandardInput for standard input
    std::optional<PixelRect> region;
};

// The VIDEO argument that reads standard input.
inline constexpr const char* kStandardInput = "-";

// Reads the command line (without the program name). --help, -h and --version ask for the usage
// or the version, whatever else is given. Throws Error with a one-line reason for a missing
// video, an unknown option or a region that is not four whole numbers with a positive width and
// height.
ReadRequest parseReadArguments(const std::vector<std::string>& arguments);

// The usage, with the options and the exit statuses, ending with a line break.
std::string readUsage();

// The UTF-8 text of a Windows-1252 code, as printed.
std::string utf8Of(unsigned char code);

}  // namespace blinkora
