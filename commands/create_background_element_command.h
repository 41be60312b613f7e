// "Create Background": a new background image on a canvas or among the project's template
// backgrounds, appended to its owner's stacking list. An image without an id is imported from
// its path once, on the first execution; undo and redo exchange the recorded object versions,
// the image use counts of the resource manager among them. Refused with the capacity message
// when the project holds no more background elements.
#pragma once

#include "commands/recorded_edit_command.h"

#include "model/background_element.h"

#include <cstdint>

class CreateBackgroundElementCommand : public RecordedEditCommand
{
public:
    // The element's image id, path and placement settings; its own id is ignored.
    CreateBackgroundElementCommand(const BackgroundElement& element, std::uint32_t ownerKind,
                                   std::uint32_t ownerId, QUndoCommand* parent = nullptr);
    ~CreateBackgroundElementCommand() override;

    bool prepare() override;

    // The element the first execution created; INVALID_OBJECT before.
    std::uint32_t elementId() const { return m_elementId; }

protected:
    void firstExecution() override;
    void onFailure() override;

private:
    BackgroundElement m_element;
    std::uint32_t m_ownerKind;
    std::uint32_t m_ownerId;
    std::uint32_t m_elementId;
};
