#include "browser/fixture_list_view.h"

#include "widgets/fixture_painter_access.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/item_under_mouse.h"

#include "zelkor_core/app/archive_object_model.h"

#include <QMouseEvent>

FixtureListView::FixtureListView(TovikAppEngine& engine, QWidget* parent)
    : BrowserItemView<QListView>(engine, parent)
{
    setDragEnabled(true);
}

void FixtureListView::itemHovered(const QModelIndex& index)
{
    if (ItemUnderMouse* hover = engineItemUnderMouse(engine()))
        hover->setFixture(index.data(ArchiveObjectModel::ObjectIdRole).toInt());
}

void FixtureListView::startDrag(Qt::DropActions)
{
    m_deferredDeselect = QPersistentModelIndex();
    FixturePainterAccess* painter = FixturePainterAccess::of(engine());
    const QModelIndexList selected = selectedIndexes();
    if (!painter || selected.isEmpty())
        return;
    if (selected.size() == 1) {
        bool ok = false;
        const uint id = selected.first().data(ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
        if (ok)
            painter->startDragFromPatch(Archive::ObjectId(id), this);
        return;
    }
    painter->startDragFromBrowser(this);
}

void FixtureListView::mousePressEvent(QMouseEvent* event)
{
    // A Ctrl+press on a selected card deselects it only on release, as a click: a drag begun
    // there carries the whole selection, that card included.
    m_deferredDeselect = QPersistentModelIndex();
    const QModelIndex index = indexAt(event->pos());
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->button() == Qt::LeftButton && (modifiers & Qt::ControlModifier) &&
        !(modifiers & Qt::ShiftModifier) && selectionMode() == ExtendedSelection &&
        index.isValid() && selectionModel() && selectionModel()->isSelected(index))
        m_deferredDeselect = index;
    BrowserItemView<QListView>::mousePressEvent(event);
}

void FixtureListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The card is deselected before the default handling sees the release, as a Ctrl+press
    // would have done: a click on a card that is no longer selected does not rename it.
    const QPersistentModelIndex deferred = m_deferredDeselect;
    m_deferredDeselect = QPersistentModelIndex();
    if (deferred.isValid() && event->button() == Qt::LeftButton && state() != EditingState &&
        indexAt(event->pos()) == deferred && selectionModel())
        selectionModel()->select(deferred,
                                 QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    BrowserItemView<QListView>::mouseReleaseEvent(event);
}

QItemSelectionModel::SelectionFlags FixtureListView::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const
{
    if (m_deferredDeselect.isValid() && event && event->type() == QEvent::MouseButtonPress)
        return QItemSelectionModel::NoUpdate;
    return BrowserItemView<QListView>::selectionCommand(index, event);
}
