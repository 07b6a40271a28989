#pragma once

#include <cstdint>
#include <vector>

#include "engine/light/light_types.h"

namespace blinkora {

// A frame's luma turned clockwise by quarterTurns quarter turns (0 to 3; others are taken
// modulo 4), so that a clip filmed with the phone on its side reads as it is shown. The pixels
// are written into buffer, which the returned frame points into until buffer changes; the
// time stamp is kept. 0 turns return the frame itself and leave buffer alone.
LumaFrame turnLuma(const LumaFrame& frame, int quarterTurns, std::vector<std::uint8_t>& buffer);

}  // namespace blinkora
