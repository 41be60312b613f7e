#include "widgets/tag_simulation_delegate.h"

#include "components/lx_engine/playback/playback_api.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TagSimulationDelegate::TagSimulationDelegate(QObject* parent) : TaggingItemDelegate(parent) {}

int TagSimulationDelegate::cellKind(const QModelIndex& index) const
{
    return index.parent().isValid() ? TextSizedCell : HeaderCell;
}

void TagSimulationDelegate::initItem(CardStyle& item, const QModelIndex& index) const
{
    if (index.data(ActiveRole).toBool()) {
        const QColor highlight = item.palette.color(QPalette::Current, QPalette::Highlight);
        item.borderColour = highlight;
        item.backgroundColour = highlight;
        item.titleColour = item.palette.color(QPalette::Current, QPalette::HighlightedText);
    }
    if (!index.parent().isValid())
        item.options &= ~CardStyle::Options(CardStyle::ShowDecoration);
    item.size = CardStyle::Normal;
}

bool TagSimulationDelegate::editorEvent(QEvent* event, QAbstractItemModel*,
                                        const QStyleOptionViewItem&, const QModelIndex& index)
{
    if (!index.parent().isValid())
        return false;
    bool activates = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        activates = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        activates = key == Qt::Key_Space || key == Qt::Key_Select;
        break;
    }
    default:
        break;
    }
    if (!activates)
        return false;
    bool ok = false;
    const int tagId = int(index.data(Qt::UserRole).toUInt(&ok));
    if (ok)
        PlaybackAPI::activateTag(tagId, PlaybackAPI::getCurrentTime());
    return true;
}
