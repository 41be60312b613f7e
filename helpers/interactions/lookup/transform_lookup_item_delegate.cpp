#include "helpers/interactions/lookup/transform_lookup_item_delegate.h"

#include "widgets/theme_icons.h"

#include "zelkor_widgets/action_tool_tip.h"

#include <QAbstractItemView>
#include <QToolTip>

namespace {
constexpr quint32 clearActionId = 0;

// The option with the mouse over the card for the events that hit-test its actions.
QStyleOptionViewItem hitTestOption(const QStyleOptionViewItem& option, QEvent::Type type)
{
    QStyleOptionViewItem copy(option);
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
        type == QEvent::ToolTip)
        copy.state |= QStyle::State_MouseOver;
    return copy;
}
} // namespace

TransformLookupItemDelegate::TransformLookupItemDelegate(QObject* parent)
    : AbstractTovikItemDelegate(parent)
{
    itemTemplate.size = CardStyle::Compact;
    refreshIcons();
}

void TransformLookupItemDelegate::refreshIcons()
{
    m_deleteIcon = createThemeIcon(u"delete", {{QIcon::Normal, QIcon::Off}});
}

void TransformLookupItemDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    const int number = index.row();
    if (!item.title.isEmpty()) {
        item.title = QString::number(number) + QStringLiteral(": ") + item.title;
        if (item.state & QStyle::State_MouseOver)
            item.actions.push_back({clearActionId, m_deleteIcon, QStyle::State_Enabled});
        return;
    }
    item.state &= ~(QStyle::State_Enabled | QStyle::State_MouseOver);
    item.title = tr("%1: Empty").arg(number);
    const QColor window = item.palette.color(item.palette.currentColorGroup(), QPalette::Window);
    item.outlineColour = window;
    item.backgroundColour = window;
}

bool TransformLookupItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                              const QStyleOptionViewItem& option,
                                              const QModelIndex& index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        return handleMouseEvent(static_cast<QMouseEvent*>(event),
                                createItem(hitTestOption(option, event->type()), index), model,
                                index);
    default:
        return false;
    }
}

bool TransformLookupItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                            const QStyleOptionViewItem& option,
                                            const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip)
        return AbstractTovikItemDelegate::helpEvent(event, view, option, index);
    m_toolTipWidget = view ? view->viewport() : nullptr;
    const bool shown = handleToolTip(event, createItem(hitTestOption(option, event->type()), index),
                                     view ? view->model() : nullptr, index);
    m_toolTipWidget = nullptr;
    if (!shown)
        QToolTip::hideText();
    return shown;
}

bool TransformLookupItemDelegate::actionPressed(quint32 id, QAbstractItemModel* model,
                                                const QModelIndex& index)
{
    if (id == clearActionId && model)
        model->setData(index, int(-1), Qt::EditRole);
    return true;
}

bool TransformLookupItemDelegate::showActionToolTip(const QPoint& globalPosition, QWidget* widget,
                                                    const QRect& actionRect, quint32,
                                                    QAbstractItemModel*, const QModelIndex&)
{
    QToolTip::showText(globalPosition,
                       makeActionToolTip(tr("Clear"), QKeySequence(), clearActionDescription()),
                       widget ? widget : m_toolTipWidget, actionRect);
    return true;
}
