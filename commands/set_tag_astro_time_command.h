// Sets a time-of-day tag from a scheduling sun-event time ("Set astronomical time"): its event
// becomes the tag's code (no event: the fixed-time code) and its offset in seconds the offset in
// whole minutes, truncated toward zero; the set's events are rebuilt. Successive edits of one
// tag merge. Record and toggle: the first execution does the work, undo and redo swap recorded
// versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include "scheduling/event/astro_time.h"

#include <cstdint>

class SetTagAstroTimeCommand : public RecordedEditCommand
{
public:
    SetTagAstroTimeCommand(std::uint32_t tagId, const Scheduling::AstroTime& time,
                           QUndoCommand* parent = nullptr);
    ~SetTagAstroTimeCommand() override;

    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;
    // False for another kind of tag or when code and offset are the tag's own.
    bool prepare() override;

    std::uint8_t code() const { return m_code; }
    int offsetMinutes() const { return m_minutes; }

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagId;
    std::uint8_t m_code;
    int m_minutes;
};
