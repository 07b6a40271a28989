#pragma once

#include <QIcon>

namespace blinkora {

// The pictures of the network window's buttons, drawn rather than loaded.
// A red cross: the receiver button while the receiver is off (its cancel look).
QIcon cancelLookIcon();
// A green tick: the receiver button while the receiver is on (its OK look).
QIcon okLookIcon();
// The send button's 10 x 17 picture: an arrow pointing away to the right.
QIcon sendIcon();

}  // namespace blinkora
