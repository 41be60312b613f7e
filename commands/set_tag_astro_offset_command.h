// Sets the offset in minutes of a sun-event tag ("Set astronomical offset"), at most one day
// either side, and rebuilds its set's events. Successive edits of one tag merge. Record and
// toggle: the first execution does the work, undo and redo swap recorded versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include <cstdint>

class SetTagAstroOffsetCommand : public RecordedEditCommand
{
public:
    SetTagAstroOffsetCommand(std::uint32_t tagId, int minutes, QUndoCommand* parent = nullptr);
    ~SetTagAstroOffsetCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    // False for a fixed-time tag, another kind, an offset beyond one day or the tag's own.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagId;
    int m_minutes;
};
