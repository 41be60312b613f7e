// The project browser: the tile panel beside the plan that lists the project's fixtures, devices
// (stations), scenes, spaces with their groups and media clips, one card list per tile chosen by
// a tool bar. Each list's selection is kept in step with the application's selection; the
// browser follows the GUI context and the user-interface states (renaming while arranging,
// selecting while selecting or painting, filtering the fixtures while the fixture order or a
// scene is edited), hides the tiles of switched-off features and opens the rows' context menus.
// The main window builds it once through its panel factory and calls its hooks.
#pragma once

#include "widgets/panel_hooks.h"
#include "widgets/top_level_tile_widget.h"

#include "appengine/gui_feature_listener.h"

#include "zelkor_widgets/translatable_widget.h"

#include <QListView>

#include <array>
#include <vector>

class EditBrowserItemProxyModel;
class FixtureFilterModel;
class FixtureListView;
class QAction;
class QStackedWidget;
class SceneBrowserItemDelegate;
class SceneListView;
class SelectionModelBridge;
class SpaceListView;
class StationListView;
class TovikAppEngine;
template <class Base> class BrowserItemView;

class Browser : public TranslatableWidget<TopLevelTileWidget, Ui::NoForm>,
                public GuiFeatureListener,
                public PanelHooks
{
    Q_OBJECT

public:
    enum Tile { FixturesTile = 0, DevicesTile, ScenesTile, SpacesTile, MediaTile, TileCount };

    explicit Browser(TovikAppEngine& engine, QWidget* parent = nullptr);
    ~Browser() override;

    void showFixturesTile();
    // The tile the page stack shows.
    Tile currentTile() const;
    QAction* tileAction(Tile tile) const { return m_actions[tile]; }
    QAbstractItemView* tileView(Tile tile) const;
    FixtureFilterModel* fixtureFilter() const { return m_fixtureFilter; }

    // Scrolls the tile of the kind (2 fixtures, 5 and 45 spaces and groups, 7 media, 48 scenes,
    // 50 stations) to the row of the lowest id; other kinds and ids without a row scroll nothing.
    void scrollToCreatedObjects(int arrayId, const bitvector& ids);

    void retranslate() override;

    // PanelHooks: the main window's calls.
    void onProjectOpened() override;
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected) override;
    void onObjectCreated(Archive::ArrayId arrayId, Archive::ObjectId objectId) override;

protected:
    bool event(QEvent* event) override;
    void featuresChanged() override;

private slots:
    // The fixtures follow the edited scene's fixture set.
    void onCurrentSceneChanged();

private:
    void createActions();
    void createFixturesTile();
    void createDevicesTile();
    void createScenesTile();
    void createSpacesTile();
    void createMediaTile();
    void createLayout();
    void connectStates();
    void loadIcons();
    void showTile(Tile tile);
    void showContextTile(int context);
    void setSelectionMode(const std::vector<Tile>& tiles, QAbstractItemView::SelectionMode mode);
    void setEditTriggers(QAbstractItemView::EditTriggers triggers);
    void setFixtureFilter(const bitvector& ids, bool selectable);
    void onContextMenuRequested(Tile tile, const QPoint& pos);
    void showTileMenu(Tile tile, const QPoint& globalPos, const QModelIndex& index);
    void onSceneDoubleClicked(const QModelIndex& index);
    void onMediaDoubleClicked(const QModelIndex& index);
    // The row of an object in the tile's view; invalid when the tile does not show it.
    QModelIndex indexForObject(Tile tile, int arrayId, Archive::ObjectId objectId) const;
    bool isSceneEditorActive() const;

    TovikAppEngine& m_engine;
    QStackedWidget* m_pages = nullptr;
    FixtureListView* m_fixtures = nullptr;
    StationListView* m_devices = nullptr;
    SceneListView* m_scenes = nullptr;
    SpaceListView* m_spaces = nullptr;
    BrowserItemView<QListView>* m_media = nullptr;
    FixtureFilterModel* m_fixtureFilter = nullptr;
    // In the order the selection changes reach them: fixtures, stations, scenes, spaces, media.
    std::array<SelectionModelBridge*, TileCount> m_bridges{};
    SceneBrowserItemDelegate* m_sceneDelegate = nullptr;
    std::array<QAction*, TileCount> m_actions{};
    int m_tileContext = 1;
};
