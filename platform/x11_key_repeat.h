#pragma once

namespace blinkora {

// Call once the QApplication exists. X11 sends a key held past the keyboard's repeat delay as
// a release and a press at every repeat, both with the same time stamp. Qt marks such a pair as
// a repeat only when the press has already arrived as it handles the release; on a busy
// machine many pairs come unmarked, and a held key then looks like a key let go and pressed
// again. XKB can send a held key as repeated presses alone ("detectable auto-repeat"); this
// asks the X server to, for this program's connection. Returns false where the program does
// not run on X11 or the server cannot; repeats then come as Qt delivers them.
bool sendHeldKeysWithoutReleases();

}  // namespace blinkora
