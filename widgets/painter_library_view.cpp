#include "widgets/painter_library_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

PainterLibraryView::PainterLibraryView(QWidget* parent) : ShrinkWrappedListView(parent)
{
    setAttribute(Qt::WA_MouseTracking);
    setFrameShape(QFrame::NoFrame);
    setDragEnabled(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setExpandingOrientations(ShrinkHeight);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex& index) { indexClicked(index); });
}

void PainterLibraryView::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const QModelIndex current = currentIndex();
    if (press && modifiers == Qt::NoModifier && !event->isAutoRepeat() && current.isValid() &&
        (current.flags() & Qt::ItemIsEnabled)) {
        indexClicked(current);
        event->accept();
        return;
    }
    ShrinkWrappedListView::keyPressEvent(event);
}

void PainterLibraryView::mousePressEvent(QMouseEvent* event)
{
    QAbstractItemView::mousePressEvent(event);
    const QPointF position = event->localPos();
    m_pressedIndex = QPersistentModelIndex(
        indexAt(QPoint(int(std::lround(position.x())), int(std::lround(position.y())))));
}

void PainterLibraryView::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedIndex = QPersistentModelIndex();
    QListView::mouseReleaseEvent(event);
}

QModelIndexList PainterLibraryView::selectedIndexes() const
{
    if (m_pressedIndex.isValid())
        return {QModelIndex(m_pressedIndex)};
    return {};
}

void PainterLibraryView::startDrag(Qt::DropActions)
{
    if (!m_pressedIndex.isValid() || !(m_pressedIndex.flags() & Qt::ItemIsDragEnabled))
        return;
    startIndexDrag(m_pressedIndex);
}
