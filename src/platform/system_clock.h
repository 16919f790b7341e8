// system_clock.h: the device's local wall clock.
#pragma once

#include "engine/date_time.h"

namespace platform {

class SystemClock : public engine::WallClock {
public:
    [[nodiscard]] engine::DateTime localNow() const override;
};

} // namespace platform
