#include "helpers/schedule_tag_set_delegate.h"

#include "helpers/schedule_colour_scheme.h"

#include <QModelIndex>

namespace {
constexpr int tagSetArray = 46;
}

ScheduleTagSetDelegate::ScheduleTagSetDelegate(ScheduleColourScheme* colours, QObject* parent)
    : CheckedItemDelegate(parent), m_colours(colours)
{
}

void ScheduleTagSetDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    CheckedItemDelegate::initItem(item, index);
    if (index.data(Qt::UserRole + 1).toInt() != tagSetArray || m_colours == nullptr)
        return;
    const QColor colour = m_colours->tagSetColour(index.data(Qt::UserRole).toUInt());
    if (!colour.isValid())
        return;
    item.options |= CardStyle::ShowLeftColourTag;
    item.leftTagBrush = QBrush(colour);
}
