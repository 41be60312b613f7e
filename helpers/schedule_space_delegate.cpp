#include "helpers/schedule_space_delegate.h"

#include <QColor>
#include <QModelIndex>

ScheduleSpaceDelegate::ScheduleSpaceDelegate(QObject* parent) : CheckedItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Compact;
    itemTemplate.options |= CardStyle::ShowLeftColourTag;
}

void ScheduleSpaceDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    CheckedItemDelegate::initItem(item, index);
    if (index.model() == nullptr)
        return;
    const QVariant value = index.data(m_colourRole);
    if (!value.isValid() || !value.canConvert<QColor>())
        return;
    const QColor colour = value.value<QColor>();
    if (colour.isValid())
        item.leftTagBrush = QBrush(colour);
}
