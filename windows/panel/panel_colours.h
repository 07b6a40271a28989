#pragma once

#include "engine/keying/signal_outputs.h"
#include "windows/look.h"

namespace blinkora {

// The desktop colours the control panel borrows. Linux desktops publish no title-bar colours,
// so these are the classic Windows desktop's: a saturated blue for the active title bar, under
// which white text reads well, and a pale blue for an inactive one, under which black does.
inline constexpr Rgb kActiveCaption{0, 84, 227};
inline constexpr Rgb kInactiveCaption{122, 150, 223};
inline constexpr Rgb kWindowColour = kWhite;  // editable fields
inline constexpr Rgb kPanelGrey{128, 128, 128};

}  // namespace blinkora
