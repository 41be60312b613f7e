// Opening, closing and re-opening the tab of an object in a persisted view state with a tab bar
// (typed array 35: the DALI view is object 7, the timeline view object 8), inside the caller's
// edit transaction, so that undo brings a closed tab back at its former place. A state id that
// names no tab-bar state changes nothing (closeTab then reports -1).
#pragma once

#include <cstdint>

namespace PendaxOperations {

// Appends the object's tab and makes it current.
void openTab(std::uint32_t stateId, std::uint32_t objectId);
// Removes the object's tab; index is its former position, -1 when it was not open.
void closeTab(std::uint32_t stateId, std::uint32_t objectId, std::int32_t& index);
// Inserts the tab at the index (past the end appends) and makes it current; -1 does nothing.
void reopenTab(std::uint32_t stateId, std::uint32_t objectId, std::int32_t index);

} // namespace PendaxOperations
