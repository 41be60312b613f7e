// The firmware versions this application ships for the remote-device types (codes 101 to 118),
// and whether a version a device reports is that one. Devices whose firmware is not current are
// offered a reload by the remote-device properties and the controller connections.
#pragma once

#include "zelkor_core/software_version.h"

#include <cstdint>

// The controller firmware that matches this software (2.0.3, build byte 0).
constexpr SoftwareVersion matchingControllerFirmwareVersion{2, 0, 3, 0};

// The shipped version of the type; all four bytes 0 for types without one.
SoftwareVersion currentFirmwareVersion(std::uint8_t deviceType);
// True for types without a shipped version; otherwise whether all four bytes (major, minor,
// patch, build) are the shipped ones, so a newer version is not current either.
bool isCurrentFirmwareVersion(std::uint8_t deviceType, const SoftwareVersion& reported);
