// The fixtures tile of the project browser: hovering a row highlights its fixture on the plan;
// dragging moves the fixture (or the selected fixtures) with the fixture painter, so it can be
// dropped on the plan or on the patch.
#pragma once

#include "browser/browser_item_view.h"

#include <QListView>
#include <QPersistentModelIndex>

class FixtureListView : public BrowserItemView<QListView>
{
public:
    FixtureListView(TovikAppEngine& engine, QWidget* parent);

    void itemHovered(const QModelIndex& index) override;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    QItemSelectionModel::SelectionFlags
    selectionCommand(const QModelIndex& index, const QEvent* event = nullptr) const override;

private:
    // A selected card pressed with Ctrl: it is deselected on release, unless a drag of the
    // selection, which carries it too, starts first.
    QPersistentModelIndex m_deferredDeselect;
};
