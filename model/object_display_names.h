// The texts by which the user knows project objects: the object's own name, or a default made
// of its kind and its user number when it has none. Pure readers of committed objects; an id of
// -1 or an id that names no object of the kind gives an empty text and leaves the defaulted flag
// unwritten. Otherwise the flag (when passed) tells whether the text was made up. Default texts
// are translated in the context "QObject".
#pragma once

#include "model/rd_key.h"

#include <QString>

#include <cstdint>

// The layout's name, or "Layout %1" with its number.
QString layoutDisplayName(std::uint32_t layoutId, bool* defaulted = nullptr);
// The composition's name, or "Composition" and its number; prefixed puts "number: " in front.
QString compositionDisplayName(std::uint32_t compositionId, bool prefixed = false,
                               bool* defaulted = nullptr, int dbId = 0);
// The adjustment's name, or "Adjustment" and its own number; prefixed puts "number: " in front.
QString adjustmentDisplayName(std::uint32_t adjustmentId, bool prefixed = false,
                              bool* defaulted = nullptr);

// The supply's name; unnamed, empty or, with the fallback, its type's name. Prefixed puts its
// user number and ": " in front.
QString kinetPowerSupplyDisplayName(std::uint32_t supplyId, bool prefixed = false,
                                    bool typeNameFallback = false, bool* defaulted = nullptr);
// The DALI interface's name, or "Interface %1" with its number.
QString daliInterfaceDisplayName(std::uint32_t interfaceId, bool* defaulted = nullptr);
// A remote device by type and number for a brand column: "Any %1"/"any %1" for number 0 when
// asked; touch screens and panels read their type alone for number 0; the others read
// "<type> number <n>", or "<type> number ???" for number 0. Types 100 and 255 read "???".
QString deviceKeyText(const RDKey& key, std::uint8_t brand = 0, bool anyWhenZero = false,
                      bool capitalised = false);
// The device's name; unnamed "Remote DMX %1" (type 114), "Remote DALI %1" (type 115) with its
// number, else its key text. Prefixed puts the number and ": " in front; withType appends
// " (<type name>)".
QString remoteDeviceDisplayName(std::uint32_t deviceId, std::uint8_t brand = 0,
                                bool prefixed = false, bool withType = false,
                                bool* defaulted = nullptr, int dbId = 0);
