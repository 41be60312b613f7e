// Number lists of the form "1-3, 5": parsing into ranges, expanding them, and printing a set.
#pragma once

#include <QString>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Zelkor {

// (low, high), both included.
using NumberRange = std::pair<std::uint16_t, std::uint16_t>;

// Ranges in the order of the text, neither sorted nor merged. Parsing stops at the first part
// that is not a number or a range of two numbers; *ok (when given) is then false and the ranges
// parsed before it stay in the result.
std::vector<NumberRange> parseNumberRanges(const QString& text, bool* ok = nullptr);

// Every number covered by the ranges; a range with high below low covers nothing.
std::set<std::uint16_t> expandNumberRanges(const std::vector<NumberRange>& ranges);

// "1, 3-5, 9"; every run of two or more consecutive numbers is written first-last.
QString numberListText(const std::set<std::uint16_t>& numbers);

} // namespace Zelkor
