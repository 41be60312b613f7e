// "Set Background Image Position": moves background elements by one offset. It keeps, per
// element, the position its next execution writes; redo and undo are the same exchange. An
// offset of (0, 0) records every element and changes nothing; a set without elements is
// refused silently.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "commands/exchanged_values.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <cstdint>
#include <map>

class OffsetBackgroundElementPositionCommand : public ArchiveCommand
{
public:
    OffsetBackgroundElementPositionCommand(const bitvector& elementIds, const QPointF& offset,
                                           QUndoCommand* parent = nullptr);
    ~OffsetBackgroundElementPositionCommand() override;

    bool prepare() override;

    const std::map<std::uint32_t, QPointF>& pendingPositions() const
    {
        return m_positions.pending();
    }

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;
    void onFailure() override;
    void afterExecute() override;

private:
    void exchange();

    ExchangedValues<std::map<std::uint32_t, QPointF>> m_positions;
};
