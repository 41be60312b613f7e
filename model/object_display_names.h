// The texts by which the user knows project objects: the object's own name, or a default made
// of its kind and its user number when it has none. Pure readers of committed objects; an id of
// -1 or an id that names no object of the kind gives an empty text and leaves the defaulted flag
// unwritten. Otherwise the flag (when passed) tells whether the text was made up. Default texts
// are translated in the context "QObject".
#pragma once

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
