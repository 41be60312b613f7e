// The devices (stations) tile of the project browser: hovering a row highlights its station on the
// plan.
#pragma once

#include "browser/browser_item_view.h"

#include <QListView>

class StationListView : public BrowserItemView<QListView>
{
public:
    using BrowserItemView<QListView>::BrowserItemView;

    void itemHovered(const QModelIndex& index) override;
};
