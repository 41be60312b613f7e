// "Set Background Image Z Order": gathers the selected background elements of one owner around
// an anchor element of its stacking list, in their former order: those before the anchor move to
// just before it, those from the anchor on to its place. Redo and undo exchange the owner's list
// with the stored one. An order that changes nothing, or an owner that keeps no list, is refused
// silently.
#pragma once

#include "commands/exchange_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <vector>

class SetBackgroundElementZOrderCommand : public ExchangeCommand<std::vector<std::uint32_t>>
{
public:
    // The owner is that of the lowest selected id; an anchor not in its list counts as the
    // place after the last element.
    SetBackgroundElementZOrderCommand(const bitvector& selected, std::uint32_t anchorId,
                                      QUndoCommand* parent = nullptr);
    ~SetBackgroundElementZOrderCommand() override;

    bool prepare() override;

    const std::vector<std::uint32_t>& pendingOrder() const { return stored(); }

protected:
    void exchange(std::vector<std::uint32_t>& order,
                  TimelineBuilder::OperationsMap& rebuilds) override;

private:
    std::uint32_t m_ownerKind = 0xFFFFFFFFu;
    std::uint32_t m_ownerId = 0xFFFFFFFFu;
};
