// "Set Timeline Length": sets the length of one timeline or of several. A timeline keeps its
// length when the new one equals it or falls below its minimum (the end of its last element,
// 1000 ms when it is empty); with no timeline left the command is not pushed. Redo and undo
// exchange the stored lengths with the timelines' and pull the editor's visible window back
// inside the new length.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "zelkor_core/containers/bitvector.h"

#include "archive/object_base.h"

#include <cstdint>
#include <map>

class SetTimelineLengthCommand : public ArchiveCommand
{
public:
    SetTimelineLengthCommand(Archive::ObjectId timeline, std::int32_t length,
                             QUndoCommand* parent = nullptr);
    SetTimelineLengthCommand(const bitvector& timelines, std::int32_t length,
                             QUndoCommand* parent = nullptr);
    ~SetTimelineLengthCommand() override;

    bool prepare() override;
    // Timeline id -> the length the next execution writes.
    const std::map<Archive::ObjectId, std::int32_t>& lengths() const { return m_lengths; }

    // The shortest length a timeline may take.
    static constexpr std::int32_t emptyMinimum = 1000;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    void record(Archive::ObjectId timeline, std::int32_t length);
    void exchange();

    std::map<Archive::ObjectId, std::int32_t> m_lengths;
};
