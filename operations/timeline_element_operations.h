// Timeline length, elements and rows as the timeline commands and the scene operations change
// them: the length with the editor's view window, elements inserted and removed together with
// their usage records and GUI feature counts, and the row list kept ending in one unused row.
// Every operation works on a timeline the caller opened for writing in its edit transaction
// and records what must be rendered again in the caller's operations set.
#pragma once

#include "model/programming/timeline_builder_operations.h"

#include <QString>

#include <cstdint>
#include <vector>

class Timeline;
class TimelineEl;

namespace PendaxOperations {

// Sets the length (stored rounded and bounded) and ends the editor's stored window at the
// requested length when it reached beyond it, keeping its width; a timeline without a window
// gets {0, length}. Answers the former length.
std::int32_t setTimelineLength(Timeline& timeline, std::int32_t length);

// Inserts an element (at the wanted index when free) with its name, target and look usage and
// GUI feature use. Answers the new index, Timeline::noElement when none could be taken.
std::uint32_t addTimelineElement(Timeline& timeline, const TimelineEl& parameters,
                                 std::int32_t start, std::int32_t end, std::int32_t fadeIn,
                                 std::int32_t release, std::uint32_t wantedIndex,
                                 std::uint32_t frameArrayId, const QString& name,
                                 TimelineBuilder::Operations& operations);
// Withdraws the element's usage and GUI feature use and removes it.
void removeTimelineElement(Timeline& timeline, std::uint32_t index,
                           TimelineBuilder::Operations& operations);
// One use more (or less) of the GUI feature of the element type: 205 live video (29), 15
// recorded DMX (47), 14 (38); other types count none.
void updateElementGuiFeatureUsage(const TimelineEl& parameters, bool add);

// Appends a row after a used last row: its key, or -1 when the last row is unused, the list is
// empty or the key would reach 1024.
std::int32_t ensureTrailingRow(Timeline& timeline);
void removeTimelineRow(Timeline& timeline, std::uint32_t row);
// Removes the unused rows before the final row that follow the last used one, into `removed`
// (cleared first) in list order; with every row unused, every row but the final one.
void trimTrailingRows(Timeline& timeline, std::vector<std::uint32_t>& removed);
// Puts the rows back before the final row, in order.
void restoreTimelineRows(Timeline& timeline, const std::vector<std::uint32_t>& rows);

} // namespace PendaxOperations
