// Editing of tag sets and tags together with everything that refers to them: touch stations,
// taggable objects, scheduled events, the usage records, the interaction library and the
// schedule view. The tag and tag-set commands call these inside their open edit transaction on
// their first execution (later ones replay the recorded edits). Nothing here refuses: the
// commands test validity before they run.
#pragma once

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <utility>

class PageSet;

namespace TagOperations {

// The largest timeout of a tag set, in seconds.
constexpr std::uint32_t maxTagSetTimeout = 86400;
// Tags a tag set keeps at least when tags are deleted.
constexpr std::int64_t minimumTagsAfterDeletion = 2;
// Tag ids lie below this (the size of a taggable object's tag set).
constexpr std::uint32_t tagIdLimit = 800;

// Clears the set from every touch station, deletes its tags, drops it from the usage records,
// the interaction library (resetting interactions that lost their endpoint) and the schedule
// view, and removes it. A missing set changes nothing.
void deleteTagSet(std::uint32_t tagSetId);
// Empties each welcome-page zone of the record that shows the tag set's tags panel; true when
// one was emptied.
bool clearTagSetReferences(PageSet& pages, std::uint32_t tagSetId);
// Clears the tag on every object that carries it, deletes its events and its skins on the
// stations, takes it out of its set and the usage records and removes it.
void deleteTag(std::uint32_t tagId);
// Deletes every scheduled event that activates the tag; nothing for -1 or a tag without events.
void deleteTagEvents(std::uint32_t tagId);
// Writes the set's enabled flag; disabling also empties the tagged-skin map of every station
// that uses one of its tags.
void setTagSetEnabled(std::uint32_t tagSetId, bool enabled);
// Moves the tag at `from` so that it stands before the tag now at `to` (the tag count: the end);
// answers the new first and last index of the moved range.
std::pair<int, int> moveTagInTagSet(std::uint32_t tagSetId, int from, int to);
// The number of tags of the committed set; 0 for a missing set.
std::uint32_t tagCountOfTagSet(std::uint32_t tagSetId);
bool isValidTagSetTimeout(std::uint32_t seconds);
// Flips the tag on every object of the id set in the array (ascending), keeping the usage
// records in step; objects that are missing or carry no tags are skipped.
void toggleTagOnObjects(std::uint32_t arrayId, const bitvector& objectIds, std::uint32_t tagId);

} // namespace TagOperations
