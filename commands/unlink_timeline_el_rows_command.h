// "Unlink Timeline Rows": splits an element that plays on several rows into one element per
// row. The element keeps its first row; every other row gets a new element with the same
// value, times and name (and a frame array of its own when the element needs one). Element
// numbers and frame arrays of the first redo come back on every later redo; undo removes the
// new elements (after the running builds) and links their rows back.
#pragma once

#include "commands/timeline_el_command.h"

#include "model/fix_or_group_key.h"
#include "model/programming/frame_array.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <vector>

class UnlinkTimelineElRowsCommand : public TimelineElCommand
{
public:
    UnlinkTimelineElRowsCommand(Archive::ObjectId timeline, std::uint32_t element,
                                QUndoCommand* parent = nullptr);
    ~UnlinkTimelineElRowsCommand() override;

    // False for an element with fewer than two rows: there is nothing to split.
    bool prepare() override;
    // The new elements in row-key order; empty before the first redo.
    std::vector<std::uint32_t> createdElements() const;

protected:
    void beforeExecute() override;
    void doRedo() override;
    void doUndo() override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    struct Split
    {
        std::uint32_t element;
        std::int32_t frameArrayId;
        Archive::ConstObjectPtr<FrameArray> heldFrameArray;
    };

    std::uint32_t m_element;
    std::map<FixOrGroupKey, Split> m_splits;
    std::uint32_t m_rowCount = 0;
    std::uint32_t m_frameArraysNeeded = 0;
    bool m_wait = false;
};
