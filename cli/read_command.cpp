/*
 * Turns blinkora-read's arguments into a ReadRequest, supplies the usage text, and converts
 * Windows-1252 character codes to UTF-8 for printing. parseReadArguments first looks for a help or
 * version flag anywhere on the line. Failing that, it walks the arguments in order, handing each
 * region value to parseRegion and taking the single remaining argument as the video.
 */
#include "cli/read_command.h"

#include <charconv>

#include "engine/text/cp1252.h"
#include "engine/text/errors.h"

namespace blinkora {

namespace {

// Expects exactly four integers joined by single commas, with no spaces. "10,20,300,200" gives
// {10, 20, 300, 200}. "10,20,300" fails at the third number for lack of a comma, "1,2,3,4," fails
// on the trailing text, and numbers too large for int fail in from_chars.
PixelRect parseRegion(const std::string& text) {
    int values[4] = {};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        const auto [next, error] = std::from_chars(p, end, values[i]);
        const bool last = i == 3;
        if (error != std::errc() || (last ? next != end : next == end || *next != ',')) {
            throw Error("--region wants X,Y,W,H in pixels, got \"" + text + "\"");
        }
        p = next + (last ? 0 : 1);
    }
    if (values[0] < 0 || values[1] < 0 || values[2] <= 0 || values[3] <= 0) {
        throw Error("--region wants X,Y >= 0 and W,H > 0, got \"" + text + "\"");
    }
    return {values[0], values[1], values[2], values[3]};
}

// Whichever of the flags appears first wins, so "--version --help" shows the version.
std::optional<ReadRequest::Action> askedAction(const std::vector<std::string>& arguments) {
    for (const std::string& a : arguments) {
        if (a == "--help" || a == "-h") {
            return ReadRequest::Action::ShowUsage;
        }
        if (a == "--version") {
            return ReadRequest::Action::ShowVersion;
        }
    }
    return std::nullopt;
}

}  // namespace

ReadRequest parseReadArguments(const std::vector<std::string>& arguments) {
    ReadRequest request;
    if (const auto action = askedAction(arguments)) {
        request.action = *action;
        return request;
    }
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        // A bare --region given last has no value; it then falls through to the unknown-option
        // error.
        if (a == "--region" && i + 1 < arguments.size()) {
            request.region = parseRegion(arguments[++i]);
        } else if (a.rfind("--region=", 0) == 0) {
            // Skips the nine characters of "--region=".
            request.region = parseRegion(a.substr(9));
        } else if (a.rfind("-", 0) == 0 && a != "-") {
            throw Error("unknown option " + a + " (usage: blinkora-read VIDEO [--region X,Y,W,H])");
        } else if (request.videoPath.empty()) {
            request.videoPath = a;
        } else {
            throw Error("one video at a time (usage: blinkora-read VIDEO [--region X,Y,W,H])");
        }
    }
    if (request.videoPath.empty()) {
        throw Error("no video given (usage: blinkora-read VIDEO [--region X,Y,W,H])");
    }
    return request;
}

std::string readUsage() {
    return "usage: blinkora-read [--region X,Y,W,H] VIDEO\n"
           "Prints the Morse text a lamp flashes in VIDEO, a video file, or - for a video on\n"
           "standard input (ffmpeg ... -f matroska - | blinkora-read -); each character as it\n"
           "is read.\n"
           "\n"
           "  --region X,Y,W,H  read the light in this rectangle of the picture as it is shown:\n"
           "                    W by H pixels, its top left corner X from the left, Y from the "
           "top\n"
           "  -h, --help        print this usage and exit\n"
           "  --version         print the version and exit\n"
           "\n"
           "Exit status:\n"
           "  0  the text was read and printed\n"
           "  1  the video could not be read (missing, not a video, damaged)\n"
           "  2  the command line is wrong, or the region does not fit in the picture\n"
           "  3  no Morse found in the video (or it is a still picture)\n";
}

// Encodes the Unicode code point as one, two or three UTF-8 bytes. Three are enough, since every
// Windows-1252 character lies below U+10000; for example, 0xE9 becomes U+00E9, written as the
// bytes C3 A9.
std::string utf8Of(unsigned char code) {
    const char32_t c = cp1252::toUnicode(code);
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace blinkora
