// Check rows of the schedule's tag-set filter: tag-set rows get a left strip in their schedule
// colour.
#pragma once

#include "widgets/checked_item_delegate.h"

class ScheduleColourScheme;

class ScheduleTagSetDelegate : public CheckedItemDelegate
{
public:
    explicit ScheduleTagSetDelegate(ScheduleColourScheme* colours, QObject* parent = nullptr);

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    ScheduleColourScheme* m_colours = nullptr;
};
