#include "helpers/interactions/lookup/transform_lookup_list_view.h"

#include "helpers/interactions/lookup/transform_lookup_item_delegate.h"

#include <QEvent>

TransformLookupListView::TransformLookupListView(TransformLookupItemDelegate* delegate,
                                                 QWidget* parent)
    : QListView(parent), m_delegate(delegate)
{
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setDefaultDropAction(Qt::CopyAction);
    setDragDropOverwriteMode(true);
    if (!m_delegate->parent())
        m_delegate->setParent(this);
    setItemDelegate(m_delegate);
}

bool TransformLookupListView::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_delegate->refreshIcons();
    return QListView::event(event);
}
