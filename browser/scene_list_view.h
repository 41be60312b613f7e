// The scenes tile of the project browser: hovering a row highlights its scene on the plan.
#pragma once

#include "browser/browser_item_view.h"

#include <QListView>

class SceneListView : public BrowserItemView<QListView>
{
public:
    using BrowserItemView<QListView>::BrowserItemView;

    void itemHovered(const QModelIndex& index) override;
};
