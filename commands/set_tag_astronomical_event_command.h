// Gives a time-of-day tag a sun event or the fixed-time code ("Set astronomical time"), its
// offset reset, and rebuilds its set's events. Record and toggle: the first execution does the
// work, undo and redo swap recorded versions.
#pragma once

#include "commands/recorded_edit_command.h"

#include <cstdint>

class SetTagAstronomicalEventCommand : public RecordedEditCommand
{
public:
    // Codes: 0 sunrise, 1 sunset, 2 actual time, 3 civil dawn, 4 civil dusk, 5 nautical dawn,
    // 6 nautical dusk.
    SetTagAstronomicalEventCommand(std::uint32_t tagId, std::uint8_t code,
                                   QUndoCommand* parent = nullptr);
    ~SetTagAstronomicalEventCommand() override;

    // False for a code beyond 6, another kind of tag or the tag's own code.
    bool prepare() override;

protected:
    void firstExecution() override;

private:
    std::uint32_t m_tagId;
    std::uint8_t m_code;
};
