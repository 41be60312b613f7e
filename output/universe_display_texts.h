// The texts that name output protocols and universes in the patch, output and RDM views and in
// the application engine's universe names: "Art-Net Net 0 Sub-Net 1 Universe 2", "DMX universe
// 3", a KiNET supply's port, a remote device's port. Pure readers of committed objects.
//
// Brand column: the edition's column of the device-type names; column 1 also reads sACN as
// "sACN (Tarnel)". Callers that want no brand-specific label pass 6.
#pragma once

#include "output/universe_set.h"

#include "model/node_key.h"
#include "model/output_driver_type.h"
#include "model/universe_address.h"

#include "archive/array_change_signal.h"

#include <QString>

#include <cstdint>
#include <set>

// "DMX", "Art-Net", ... for the output kinds; the translated "Unknown" for any other code.
QString outputProtocolName(std::uint16_t kind, std::uint8_t brand = 0);
// The description of an output address. numberOnly gives the short form: the number counted
// from 1 for DMX, Dravelink, sACN and DVI, the Art-Net address in decimal; the device-based
// kinds read the same in both forms.
QString universeDescription(const UniverseAddress& address, bool numberOnly,
                            std::uint8_t brand = 0);
// universeDescription of the universe's address; empty for -1 or a missing universe.
QString universeDisplayName(std::uint32_t universeId, bool numberOnly, std::uint8_t brand = 0);

// The name of an eDMX pass-through bus protocol: 0 "None", 1 "DMX", 2 "Art-Net", 3 "sACN" (or
// "sACN (Tarnel)" for brand column 1); the translated "Unknown" for any other code.
QString busProtocolName(std::uint8_t protocol, std::uint8_t brand = 0);

// The short number of a universe: counted from 1 for DMX, Dravelink and sACN, "net/sub-net/
// universe" for Art-Net; empty for the other kinds.
QString universeNumberText(std::uint16_t kind, std::uint32_t number);

// The protocol name, one blank and the universes of the set: sACN as a range list counted from 1
// ("sACN 1-3, 7"), Art-Net as its short numbers joined by ", ". Empty for the other kinds.
QString universeSetText(const UniverseSet& set);

// The regular-expression source that accepts a typed list of universe numbers and ranges of the
// kind ("1-4, 7"); "*" for a kind without numbers. Built once per process.
QString universeNumberPattern(std::uint16_t kind);

// The node's device-type name, one blank and its serial.
QString nodeKeyText(const NodeKey& key, std::uint8_t brand = 0);

// The universes whose texts name a renamed or renumbered object of a change of the KiNET power
// supplies (21), remote devices (20) or DALI interfaces (12): the supply's ports, the device's
// DMX, node and DALI ports, the interface's universe. Empty for other arrays.
std::set<Archive::ObjectId> universesNamedAfter(const Archive::ArrayChangeSignal& change);
