#pragma once

namespace blinkora {

// Call before the QApplication is created. On X11, Qt hands painted pixels to the X server
// through shared memory and, before it paints a place again, waits for the server to have
// read the previous picture there: every lamp change then waits for a round trip through the
// X server, which on a busy desktop takes milliseconds. Sent through the connection instead,
// the pixels are copied and the paint goes on at once. A user's own QT_XCB_NO_MITSHM setting
// is kept.
void sendPixelsThroughTheXConnection();

}  // namespace blinkora
