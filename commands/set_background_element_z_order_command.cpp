#include "commands/set_background_element_z_order_command.h"

#include "commands/background_element_owner_list.h"

#include "appengine/usage_tracker.h"

#include <QCoreApplication>

#include <algorithm>

SetBackgroundElementZOrderCommand::SetBackgroundElementZOrderCommand(const bitvector& selected,
                                                                     std::uint32_t anchorId,
                                                                     QUndoCommand* parent)
    : ExchangeCommand(QCoreApplication::translate("QObject", "Set Background Image Z Order"),
                      parent)
{
    const auto lowest = selected.find_first();
    if (lowest == bitvector::npos)
        return;
    const BackgroundElementOwner owner =
        UsageTracker::getBackgroundElementOwner(Archive::ObjectId(lowest));
    m_ownerKind = owner.ownerKind;
    m_ownerId = owner.ownerId;
    std::vector<std::uint32_t> order = BackgroundElementOwnerList::read(m_ownerKind, m_ownerId)
                                           .value_or(std::vector<std::uint32_t>());
    const auto isSelected = [&selected](std::uint32_t id) {
        return id < selected.size() && selected.test(id);
    };
    const auto anchor = std::find(order.begin(), order.end(), anchorId);
    std::stable_partition(order.begin(), anchor, [&](std::uint32_t id) { return !isSelected(id); });
    std::stable_partition(anchor, order.end(), isSelected);
    stored() = std::move(order);
}

SetBackgroundElementZOrderCommand::~SetBackgroundElementZOrderCommand() = default;

bool SetBackgroundElementZOrderCommand::prepare()
{
    const auto current = BackgroundElementOwnerList::read(m_ownerKind, m_ownerId);
    return current && *current != stored();
}

void SetBackgroundElementZOrderCommand::exchange(std::vector<std::uint32_t>& order,
                                                 TimelineBuilder::OperationsMap&)
{
    auto current = BackgroundElementOwnerList::readCurrent(m_ownerKind, m_ownerId);
    if (!current || !BackgroundElementOwnerList::write(m_ownerKind, m_ownerId, order))
        return;
    order = std::move(*current);
}
