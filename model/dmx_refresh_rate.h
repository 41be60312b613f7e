// How fast a controller refreshes its DMX outputs. Controllers of a kind without a refresh rate
// answer 255.
#pragma once

#include <QMetaType>

#include <cstdint>

enum class DmxRefreshRate : std::uint8_t { Slow = 0, Normal = 1, Fast = 2 };

Q_DECLARE_METATYPE(DmxRefreshRate)
