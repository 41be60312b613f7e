#include "widgets/gallery/card_test_item_delegate.h"

#include "widgets/theme_icons.h"

#include <QAbstractItemModel>
#include <QMouseEvent>

CardTestItemDelegate::CardTestItemDelegate(QObject* parent) : AbstractTovikItemDelegate(parent)
{
    detailRole = Qt::UserRole;
    createActionIcons();
}

void CardTestItemDelegate::createActionIcons()
{
    m_addIcon = createThemeIcon(u"add", {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}});
    m_editIcon =
        createThemeIcon(u"edit", {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}});
    m_deleteIcon = createThemeIcon(u"delete", {{QIcon::Disabled, QIcon::Off}});
}

void CardTestItemDelegate::setShowLeftColourTag(bool on)
{
    m_showLeftColourTag = on;
    itemTemplate.options.setFlag(CardStyle::ShowLeftColourTag, on);
}

void CardTestItemDelegate::setShowRightColourTag(bool on)
{
    m_showRightColourTag = on;
    itemTemplate.options.setFlag(CardStyle::ShowRightColourTag, on);
}

void CardTestItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const QColor colour = index.data(ColourRole).value<QColor>();
    if (m_showLeftColourTag)
        item.leftTagBrush = QBrush(colour);
    if (m_showRightColourTag)
        item.rightTagBrush = QBrush(colour);
    if (!m_showActions)
        return;
    const QStyle::State enabled = item.state & QStyle::State_Enabled;
    QStyle::State addState = enabled;
    if (index.data(OnRole).toBool())
        addState |= QStyle::State_On;
    item.actions = {CardAction{0, m_addIcon, addState}, CardAction{1, m_editIcon, enabled},
                    CardAction{2, m_deleteIcon, QStyle::State_None}};
}

bool CardTestItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                       const QStyleOptionViewItem& option,
                                       const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return model && handleMouseEvent(static_cast<QMouseEvent*>(event),
                                         createItem(option, index), *model, index);
    default:
        return false;
    }
}

bool CardTestItemDelegate::actionPressed(quint32 id, QAbstractItemModel& model,
                                         const QModelIndex& index)
{
    switch (id) {
    case 0:
        model.setData(index, !index.data(OnRole).toBool(), OnRole);
        return true;
    case 1:
        return true;
    default:
        return false;
    }
}
