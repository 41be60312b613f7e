// "Set Background Image Position": moves background elements by one offset. It keeps, per
// element, the position its next execution writes; redo and undo are the same exchange. An
// offset of (0, 0) records every element and changes nothing; a set without elements is
// refused silently.
#pragma once

#include "commands/exchange_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <cstdint>
#include <map>

class OffsetBackgroundElementPositionCommand
    : public ExchangeCommand<std::map<std::uint32_t, QPointF>>
{
public:
    OffsetBackgroundElementPositionCommand(const bitvector& elementIds, const QPointF& offset,
                                           QUndoCommand* parent = nullptr);
    ~OffsetBackgroundElementPositionCommand() override;

    bool prepare() override;

    const std::map<std::uint32_t, QPointF>& pendingPositions() const { return stored(); }

protected:
    void exchange(std::map<std::uint32_t, QPointF>& positions,
                  TimelineBuilder::OperationsMap& rebuilds) override;
};
