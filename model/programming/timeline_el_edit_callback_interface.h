// What the timeline element commands tell the timeline editor's row model: every command calls
// setEditing(true) before it changes the timeline and setEditing(false) after it, and in between
// reports which elements it changed, added, deleted or relinked. Element numbers are the stable
// element ids of the timeline. A command without a listener notifies nobody.
#pragma once

#include "archive/object_base.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class TimelineElEditCallbackInterface
{
public:
    using ElementTimes = std::map<std::uint32_t, std::int32_t>;
    using ElementSet = std::set<std::uint32_t>;
    using ElementList = std::vector<std::uint32_t>;

    virtual ~TimelineElEditCallbackInterface() = default;

    virtual void setEditing(bool editing) = 0;
    // changed: element -> 1 for every element whose time changed.
    virtual void startTimesChanged(Archive::ObjectId timeline, const ElementTimes& changed) = 0;
    virtual void elementsMoved(Archive::ObjectId timeline, const ElementTimes& moved,
                               std::int32_t earliestStart, std::int32_t latestEnd) = 0;
    virtual void endTimesChanged(Archive::ObjectId timeline, const ElementTimes& changed) = 0;
    virtual void fadeOrReleaseTimesChanged(Archive::ObjectId timeline,
                                           const ElementSet& changed) = 0;
    // restored: the elements come back (undo of a deletion, redo of a creation).
    virtual void elementsAdded(Archive::ObjectId timeline, const ElementList& elements,
                               bool restored) = 0;
    virtual void elementsDeleted(Archive::ObjectId timeline, const ElementList& elements) = 0;
    virtual void elementsModified(Archive::ObjectId timeline, const ElementSet& elements) = 0;
    virtual void rowsLinked(Archive::ObjectId timeline, std::uint32_t element) = 0;
    // created: the new elements in row-key order; empty when the split was undone.
    virtual void rowsUnlinked(Archive::ObjectId timeline, std::uint32_t element,
                              const ElementList& created) = 0;
};
