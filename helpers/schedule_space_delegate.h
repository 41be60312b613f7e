// Check rows of the schedule's space filter: a compact card with a left strip in the colour that
// the colour role holds.
#pragma once

#include "widgets/checked_item_delegate.h"

#include <climits>

class ScheduleSpaceDelegate : public CheckedItemDelegate
{
public:
    explicit ScheduleSpaceDelegate(QObject* parent = nullptr);

    // INT_MAX: no colour role, no strip.
    void setColourRole(int role) { m_colourRole = role; }

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    int m_colourRole = INT_MAX;
};
