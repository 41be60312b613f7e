// Colour helpers of the preset parameter records: `applyColours` copies the set channels of a
// merged colour list onto a real one, and the legacy element colour list carries the colours
// that preset instances of archive version 350 and older stored ahead of their record, for the
// records that read with such a version to take their colours from.
#pragma once

#include "zelkor_core/rgb_data.h"

#include <vector>

class InStream;

// Nothing for an empty partial list; otherwise target takes partial's size, the set channels
// of partial's colours are copied (and marked set) onto the colours target held, and new
// entries take the partial colour whole.
void applyColours(std::vector<RGBData>& target, const std::vector<RGBData>& partial);

// The element's legacy colour list, kept in the stream's value table while one preset instance
// is read.
constexpr int legacyElementColoursKey = 0x10000;
// Reads a vector block of colours (each starting as the default colour) and keeps it.
void readLegacyElementColours(InStream& in);
// The kept list; empty when there is none.
std::vector<RGBData> legacyElementColours(const InStream& in);
// The colour at index of the kept list, or the default colour when the list is shorter.
RGBData legacyElementColour(const InStream& in, std::size_t index);
void clearLegacyElementColours(InStream& in);
