#include "helpers/interactions/lookup/draggable_card_list_view.h"

#include "widgets/tovik_item_delegate.h"

#include <QDrag>
#include <QMimeData>

#include <algorithm>

DraggableCardListView::DraggableCardListView(QWidget* parent) : QListView(parent)
{
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    auto* delegate = new TovikItemDelegate(this);
    delegate->itemTemplate.size = CardStyle::Compact;
    setItemDelegate(delegate);
}

void DraggableCardListView::startDrag(Qt::DropActions)
{
    QModelIndexList indexes = selectedIndexes();
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                                 [](const QModelIndex& index) {
                                     return !index.model() ||
                                            !(index.model()->flags(index) & Qt::ItemIsDragEnabled);
                                 }),
                  indexes.end());
    if (indexes.isEmpty())
        return;
    QMimeData* data = model()->mimeData(indexes);
    if (!data)
        return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
