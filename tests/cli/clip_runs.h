#pragma once

#include <string>

namespace blinkora::testing {

// What a command printed and how it ended.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// A folder of this test process's own, removed at the end.
class ClipFolder {
public:
    ClipFolder();
    ~ClipFolder();
    ClipFolder(const ClipFolder&) = delete;
    ClipFolder& operator=(const ClipFolder&) = delete;
    // The path of name in the folder; "" gives the folder with a closing slash.
    std::string file(const std::string& name) const;

private:
    std::string path_;
};

// Runs a shell command line made by the test itself, its output captured in files of folder.
Outcome runShell(const std::string& command, const ClipFolder& folder);

// Runs blinkora-read with these arguments (a shell command line's words and redirections).
Outcome readVideo(const std::string& arguments, const ClipFolder& folder);

// Encodes name.mp4 (320 x 240 unless options give --size, H.264, 30 frames a second) in folder:
// the text flashed by light_clip_maker with its options, and returns its path.
std::string encodeClip(const std::string& name, const std::string& text, const std::string& options,
                       const ClipFolder& folder);

}  // namespace blinkora::testing
