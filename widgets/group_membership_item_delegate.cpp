#include "widgets/group_membership_item_delegate.h"

#include "widgets/checked_item_delegate.h"

#include "widgets/tovik_style.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

namespace {

QIcon membershipBox(QStyle::State state)
{
    QStyle* style = QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth);
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOptionButton option;
    option.rect = QRect(0, 0, side, side);
    option.state = state | QStyle::State_Enabled;
    option.palette = QApplication::palette();
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter);
    painter.end();
    return QIcon(pixmap);
}

} // namespace

GroupMembershipItemDelegate::GroupMembershipItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent), m_unchecked(membershipBox(QStyle::State_Off)),
      m_checked(membershipBox(QStyle::State_On)), m_partial(membershipBox(QStyle::State_NoChange))
{
    itemTemplate.size = CardStyle::Chip;
    itemTemplate.options |= CardStyle::ShowDecoration | CardStyle::ShowLeftColourTag;
}

void GroupMembershipItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.title = index.data(Qt::DisplayRole).toString();
    item.titleFont = QFont();
    const QColor colour = index.data(Qt::UserRole).value<QColor>();
    item.leftTagBrush = QBrush(colour);
    switch (index.data(Qt::CheckStateRole).toInt()) {
    case Qt::Checked:
        item.icon = m_checked;
        break;
    case Qt::PartiallyChecked:
        item.icon = m_partial;
        break;
    default:
        item.icon = m_unchecked;
        break;
    }
    const QStyle* style =
        item.style ? static_cast<const QStyle*>(item.style) : QApplication::style();
    const int side = style->pixelMetric(QStyle::PM_IndicatorWidth);
    item.iconSize = QSize(side, side);
}

bool GroupMembershipItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option,
                                              const QModelIndex& index)
{
    CheckedItemDelegate::toggleCheckState(event, model, option, index);
    return true;
}
