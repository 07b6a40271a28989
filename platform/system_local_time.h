#pragma once

#include "engine/time/local_time.h"

namespace blinkora {

// This machine's local date and time, in its time zone. Any thread.
class SystemLocalTime final : public LocalTime {
public:
    LocalDateTime now() const override;
};

}  // namespace blinkora
