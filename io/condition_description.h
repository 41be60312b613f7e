// The one line that tells the user what a trigger condition asks ("Intro is not running on any
// controller"), in its plain or negated form by the condition's negate flag, built from the
// stored condition and its owning trigger in database 0. The controller named at the end of
// most lines is the run scope of the owning trigger ("???" without one). Translated in the
// context "QObject"; unknown codes fall back to "???" or an empty part, never fail.
#pragma once

#include <QString>

#include <cstdint>

// Empty when the id names no condition. brand selects the device-type names.
QString conditionDescription(std::uint32_t conditionId, std::uint8_t brand);
