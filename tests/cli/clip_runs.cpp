/*
 * Runs shell command lines for the command-line tests with standard output and error redirected
 * into two files of a temporary folder, then reads those files back into an Outcome. readVideo and
 * encodeClip both go through runShell, and every call reuses the same two files, so each call
 * overwrites what the previous one captured.
 */
#include "clip_runs.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace blinkora::testing {

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

ClipFolder::ClipFolder() {
    char pattern[] = "/tmp/blinkora-clips-XXXXXX";
    // mkdtemp fills in the X's of pattern itself, and its result points into that array, so it is
    // copied into path_ here.
    path_ = mkdtemp(pattern);
}

ClipFolder::~ClipFolder() {
    std::system(("rm -rf '" + path_ + "'").c_str());
}

std::string ClipFolder::file(const std::string& name) const {
    return path_ + "/" + name;
}

Outcome runShell(const std::string& command, const ClipFolder& folder) {
    const std::string out = folder.file("stdout"), err = folder.file("stderr");
    Outcome r;
    const int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
    // A command ended by a signal gets status -1.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

Outcome readVideo(const std::string& arguments, const ClipFolder& folder) {
    return runShell(std::string(BLINKORA_READ) + " " + arguments, folder);
}

std::string encodeClip(const std::string& name, const std::string& text, const std::string& options,
                       const ClipFolder& folder) {
    std::string size = "320x240";
    if (const std::size_t at = options.find("--size "); at != std::string::npos) {
        // With options "--wpm 18 --size 640x480", at is 9, and the size is read from 16 up to the
        // next space or the end: 640x480.
        size = options.substr(at + 7, options.find(' ', at + 7) - (at + 7));
    }
    const std::string clip = folder.file(name + ".mp4");
    const std::string command = std::string(LIGHT_CLIP_MAKER) + " " + options + " '" + text +
                                "' | ffmpeg -nostdin -v error -y -f rawvideo -pix_fmt gray -s " +
                                size + " -r 30 -i - -c:v libx264 -preset veryfast -pix_fmt " +
                                "yuv420p '" + clip + "'";
    const Outcome r = runShell(command, folder);
    EXPECT_EQ(r.status, 0) << r.err;
    return clip;
}

}  // namespace blinkora::testing
