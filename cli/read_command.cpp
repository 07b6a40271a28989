#include "cli/read_command.h"

#include <charconv>

#include "engine/text/cp1252.h"
#include "engine/text/errors.h"

namespace blinkora {

namespace {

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

}  // namespace

ReadRequest parseReadArguments(const std::vector<std::string>& arguments) {
    ReadRequest request;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& a = arguments[i];
        if (a == "--region" && i + 1 < arguments.size()) {
            request.region = parseRegion(arguments[++i]);
        } else if (a.rfind("--region=", 0) == 0) {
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
