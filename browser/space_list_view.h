// The spaces tile of the project browser: the spaces with their groups, nested and sorted by
// space order, over models of its own. Hovering highlights the space or group on the plan; a
// double click on a group selects its fixtures, on a space fits the plan to it; in the scene
// editor a press on a group adds its fixtures to the edit's selection (or, with Ctrl on a fully
// selected group, removes them).
#pragma once

#include "browser/browser_item_view.h"

#include <QListView>

class EditBrowserItemProxyModel;
class SpaceAndGroupModel;
class SpaceBrowserItemDelegate;
class SpaceChildSortModel;

class SpaceListView : public BrowserItemView<QListView>
{
public:
    SpaceListView(TovikAppEngine& engine, QWidget* parent);

    SpaceAndGroupModel* spaceAndGroupModel() const { return m_model; }
    EditBrowserItemProxyModel* editModel() const { return m_edit; }

    void itemHovered(const QModelIndex& index) override;
    // Opens the group menu on a group row, the space menu on a space row.
    void showContextMenu(const QPoint& globalPos, const QModelIndex& index);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void onDoubleClicked(const QModelIndex& index);
    bool isSceneEditorActive() const;
    // The row's kind (5 or 45) and object id; kind 0 for any other row.
    std::pair<int, uint> rowObject(const QModelIndex& index) const;

    SpaceAndGroupModel* m_model;
    SpaceChildSortModel* m_sort;
    EditBrowserItemProxyModel* m_edit;
    SpaceBrowserItemDelegate* m_delegate;
};
