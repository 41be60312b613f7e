#include "widgets/checked_item_delegate.h"

#include "widgets/theme_icons.h"

#include <QKeyEvent>
#include <QMouseEvent>

CheckedItemDelegate::CheckedItemDelegate(QObject* parent) : AbstractTovikItemDelegate(parent)
{
    updateIcons();
}

void CheckedItemDelegate::updateIcons()
{
    m_checkmark = createThemeIcon(u"checkmark", {{QIcon::Normal, QIcon::Off},
                                                 {QIcon::Disabled, QIcon::Off},
                                                 {QIcon::Normal, QIcon::On},
                                                 {QIcon::Disabled, QIcon::On}});
    m_partial = createThemeIcon(u"checkmark_partial_active", {{QIcon::Normal, QIcon::Off}});
}

void CheckedItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    item.options |= CardStyle::ShowDecoration;
    if (!index.isValid() || !(index.flags() & Qt::ItemIsUserCheckable))
        return;
    switch (index.data(Qt::CheckStateRole).toInt()) {
    case Qt::Checked:
        item.state |= QStyle::State_On;
        item.icon = m_checkmark;
        break;
    case Qt::PartiallyChecked:
        item.state |= QStyle::State_NoChange | QStyle::State_Enabled;
        item.icon = m_partial;
        break;
    default:
        item.state &= ~QStyle::State_On;
        item.icon = m_checkmark;
        break;
    }
}

bool CheckedItemDelegate::toggleCheckState(QEvent* event, QAbstractItemModel* model,
                                           const QStyleOptionViewItem& option,
                                           const QModelIndex& index)
{
    if (!event || !model || !index.isValid())
        return false;
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(option.state & QStyle::State_Enabled) ||
        !(flags & Qt::ItemIsEnabled))
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !option.rect.contains(mouse->localPos().toPoint()))
            return false;
        break;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Select && key != Qt::Key_Space)
            return false;
        break;
    }
    default:
        return false;
    }
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

bool CheckedItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                      const QStyleOptionViewItem& option, const QModelIndex& index)
{
    toggleCheckState(event, model, option, index);
    // The view still selects and moves to the row.
    return false;
}
