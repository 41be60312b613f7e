// The fixtures tile of the project browser: hovering a row highlights its fixture on the plan;
// dragging moves the fixture (or the selected fixtures) with the fixture painter, so it can be
// dropped on the plan or on the patch.
#pragma once

#include "browser/browser_item_view.h"

#include <QListView>

class FixtureListView : public BrowserItemView<QListView>
{
public:
    FixtureListView(TovikAppEngine& engine, QWidget* parent);

    void itemHovered(const QModelIndex& index) override;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
};
