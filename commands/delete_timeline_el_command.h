// "Delete Timeline Element": removes elements from a timeline with their frame arrays (after
// the running builds), keeping everything needed to put them back: undo restores each element
// under its own number with its value, times, name, text slot and frame array.
#pragma once

#include "commands/timeline_el_command.h"

#include "operations/timeline_element_record.h"

#include <set>
#include <vector>

class DeleteTimelineElCommand : public TimelineElCommand
{
public:
    // Elements the committed timeline lacks are kept by number only: the execution then meets
    // "element doesn't exist" and rolls back.
    DeleteTimelineElCommand(Archive::ObjectId timeline, const std::set<std::uint32_t>& elements,
                            QUndoCommand* parent = nullptr);
    ~DeleteTimelineElCommand() override;

    const std::vector<std::uint32_t>& elementNumbers() const { return m_numbers; }

protected:
    void beforeExecute() override;
    void doRedo() override;
    void doUndo() override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    std::vector<std::uint32_t> m_numbers;
    std::map<std::uint32_t, TimelineElementRecord> m_records;
};
