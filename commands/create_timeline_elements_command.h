// "New Timeline Element(s)": adds elements to a timeline. An element that plays a pixel matrix
// or a DMX recording gets a frame array of its own; the capacity check runs before the push.
// The first redo hands out element numbers and frame-array ids, which every later redo reuses;
// undo removes the elements (after the running builds) and holds their frame arrays. A text
// element gets back the text slot it had.
#pragma once

#include "commands/timeline_el_command.h"

#include "operations/timeline_element_record.h"

#include <vector>

class CreateTimelineElementsCommand : public TimelineElCommand
{
public:
    // The records give value, times, name and frame-array id (normally -1); the command
    // numbers them.
    CreateTimelineElementsCommand(Archive::ObjectId timeline, const TimelineElementRecord& element,
                                  QUndoCommand* parent = nullptr);
    CreateTimelineElementsCommand(Archive::ObjectId timeline,
                                  const std::vector<TimelineElementRecord>& elements,
                                  QUndoCommand* parent = nullptr);
    ~CreateTimelineElementsCommand() override;

    bool prepare() override;
    const std::vector<TimelineElementRecord>& elements() const { return m_elements; }
    // The element numbers, in the records' order.
    std::vector<std::uint32_t> elementNumbers() const;

protected:
    void beforeExecute() override;
    void doRedo() override;
    void doUndo() override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    std::vector<TimelineElementRecord> m_elements;
};
