// What a start loads: the camera stack (Qt Multimedia's GStreamer back end) stays out of the
// program until the "Read light" window is opened, and comes in then.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "e2e_fixture.h"
#include "poll.h"

namespace blinkora::e2e {
namespace {

using std::chrono::seconds;

bool mapsGStreamer(long long pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find("libgstreamer-1.0") != std::string::npos;
}

TEST_F(EndToEndTest, TheCameraStackLoadsOnlyWhenReadLightOpens) {
    const ProgramCopy& copy = startCopy();
    // The lamp window is up and the program idle: whatever the start loads is loaded.
    EXPECT_FALSE(mapsGStreamer(copy.pid()));
    copy.openPracticeWindow(ProgramCopy::kReadLight, "Read light");
    EXPECT_TRUE(pollUntil([&] { return mapsGStreamer(copy.pid()); }, seconds(20)));
}

}  // namespace
}  // namespace blinkora::e2e
