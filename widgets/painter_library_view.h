// The common base of the library lists beside the plan: a list whose height follows its rows,
// with no selection of its own. It remembers the row under the last press and hands clicks and
// drags of that row to its subclass, which starts or drags the matching painter.
#pragma once

#include "zelkor_widgets/shrink_wrapped_list_view.h"

#include <QPersistentModelIndex>

class PainterLibraryView : public ShrinkWrappedListView
{
public:
    explicit PainterLibraryView(QWidget* parent = nullptr);

protected:
    // A click on an entry (press and release on it).
    virtual void indexClicked(const QModelIndex& index) = 0;
    // Starts dragging the entry pressed last.
    virtual void startIndexDrag(const QModelIndex& index) = 0;

    // Return, Enter and Space on the current entry act as a click on it.
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QModelIndexList selectedIndexes() const override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    // Persistent, so rows added or removed while the button is down neither shift the drag to
    // another entry nor leave it on a row that is gone.
    QPersistentModelIndex m_pressedIndex;
};
