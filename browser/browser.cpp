#include "browser/browser.h"

#include "browser/edit_browser_item_proxy_model.h"
#include "browser/fixture_browser_item_delegate.h"
#include "browser/fixture_list_view.h"
#include "browser/scene_browser_item_delegate.h"
#include "browser/scene_browser_item_proxy_model.h"
#include "browser/scene_list_view.h"
#include "browser/space_list_view.h"
#include "browser/station_list_view.h"

#include "plan/fixture_order_editor.h"
#include "plan/plan_editor_engine_services.h"
#include "plan/scene_editing.h"

#include "models/fixture_filter_model.h"
#include "models/fixture_selection_model.h"
#include "models/fixtures.h"
#include "models/item_model_engine_services.h"
#include "models/media_clip_selection_model.h"
#include "models/media_clips.h"
#include "models/natural_order_sort_model.h"
#include "models/scene_model.h"
#include "models/scene_selection_model.h"
#include "models/space_and_group_model.h"
#include "models/space_and_group_selection_model.h"
#include "models/space_child_sort_model.h"
#include "models/station_selection_model.h"
#include "models/stations.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/space_child_item_delegate.h"
#include "widgets/theme_icons.h"
#include "widgets/tovik_item_delegate.h"
#include "widgets/util/object_context_menus.h"

#include "appengine/fixture_order_state.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/project_simulation_state.h"
#include "appengine/scene_editor_access.h"
#include "appengine/scene_editor_state.h"
#include "appengine/scene_painter_state.h"
#include "appengine/selection_engine_services.h"
#include "appengine/space_painter_state.h"
#include "appengine/station_painter_state.h"
#include "appengine/timeline_element_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_core/app/archive_object_model.h"
#include "zelkor_core/zelkor_state.h"
#include "zelkor_widgets/action_tool_tip.h"

#include <QActionGroup>
#include <QEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

constexpr int stationsFeature = 41;
constexpr int mediaFeature = 7;

struct TileTexts
{
    const char* name;
    const char* icon;
    const char* text;
    const char* description;
    const char* emptyText;
};

// In Browser::Tile order.
const TileTexts tileTexts[Browser::TileCount] = {
    {"fixtures", "fixtures", QT_TRANSLATE_NOOP("Browser", "Fixtures"),
     QT_TRANSLATE_NOOP("Browser", "View and manage fixtures in the project"),
     QT_TRANSLATE_NOOP("Browser", "There are no fixtures")},
    {"devices", "stations", QT_TRANSLATE_NOOP("Browser", "Devices"),
     QT_TRANSLATE_NOOP("Browser", "View and manage devices in the project"),
     QT_TRANSLATE_NOOP("Browser", "There are no devices")},
    {"scenes", "scenes", QT_TRANSLATE_NOOP("Browser", "Scenes"),
     QT_TRANSLATE_NOOP("Browser", "View and manage scenes in the project"),
     QT_TRANSLATE_NOOP("Browser", "There are no scenes")},
    {"spaces", "spaces", QT_TRANSLATE_NOOP("Browser", "Spaces"),
     QT_TRANSLATE_NOOP("Browser", "View and manage spaces in the project"),
     QT_TRANSLATE_NOOP("Browser", "There are no spaces")},
    {"media", "media", QT_TRANSLATE_NOOP("Browser", "Media"),
     QT_TRANSLATE_NOOP("Browser", "View and manage media in the project"),
     QT_TRANSLATE_NOOP("Browser", "There is no media")},
};

// The tile of a GUI context (1 to 6); TileCount for any other.
Browser::Tile tileOfContext(int context)
{
    switch (context) {
    case 1:
        return Browser::FixturesTile;
    case 2:
    case 5:
        return Browser::SpacesTile;
    case 3:
        return Browser::DevicesTile;
    case 4:
        return Browser::ScenesTile;
    case 6:
        return Browser::MediaTile;
    default:
        return Browser::TileCount;
    }
}

int contextOfTile(Browser::Tile tile)
{
    static const int contexts[Browser::TileCount] = {1, 3, 4, 5, 6};
    return contexts[tile];
}

// Each role of a space list delegate, all enabled.
void setSpaceRoles(SpaceChildItemDelegate* delegate, int depth, int bars, int stripe, int hover)
{
    delegate->setDepthRole(depth);
    delegate->setColourBarsRole(bars);
    delegate->setStripeColourRole(stripe);
    delegate->setHighlightRole(hover);
}

SpaceChildSortModel* spaceSort(QAbstractItemModel* source, int primary, int secondary, int tertiary,
                               QObject* parent)
{
    auto* sort = new SpaceChildSortModel(parent);
    sort->setPrimaryRole(primary);
    sort->setSecondaryRole(secondary);
    sort->setTertiaryRole(tertiary);
    sort->setDynamicSortFilter(true);
    sort->setSourceModel(source);
    sort->sort(0, Qt::AscendingOrder);
    return sort;
}

template <class Proxy> Proxy* proxyOver(QAbstractItemModel* source, QObject* parent)
{
    auto* proxy = new Proxy(parent);
    proxy->setSourceModel(source);
    return proxy;
}

template <class State, class Entered, class Exited>
void onState(State* state, QObject* receiver, Entered entered, Exited exited)
{
    if (!state)
        return;
    QObject::connect(state, &QState::entered, receiver, entered);
    QObject::connect(state, &QState::exited, receiver, exited);
}

} // namespace

Browser::Browser(TovikAppEngine& engine, QWidget* parent)
    : TranslatableWidget<TopLevelTileWidget, Ui::NoForm>(parent),
      GuiFeatureListener(engine.guiFeaturesManager()), m_engine(engine)
{
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setAutoFillBackground(true);
    createActions();
    m_pages = new QStackedWidget(this);
    createFixturesTile();
    createDevicesTile();
    createScenesTile();
    createSpacesTile();
    createMediaTile();
    createLayout();
    loadIcons();
    connect(&engine.contextManager(), &TovikContextManager::contextChanged, this,
            [this](TovikContext context) {
                if (!isSceneEditorActive())
                    showContextTile(context);
            });
    SceneEditing::connectCurrentSceneChanged(SceneEditing::editorObject(engine), this,
                                             "onCurrentSceneChanged()");
    connectStates();
    setFeatureWatched(stationsFeature, true);
    setFeatureWatched(mediaFeature, true);
    featuresChanged();
}

Browser::~Browser() = default;

void Browser::createActions()
{
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int tile = 0; tile < TileCount; ++tile) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(tileTexts[tile].name));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, tile] {
            m_pages->setCurrentIndex(tile);
            if (isSceneEditorActive())
                m_tileContext = contextOfTile(Tile(tile));
        });
        m_actions[tile] = action;
    }
    m_actions[FixturesTile]->setChecked(true);
}

void Browser::createFixturesTile()
{
    m_fixtures = new FixtureListView(m_engine, this);
    m_fixtureFilter = new FixtureFilterModel(this);
    m_fixtureFilter->setSourceModel(engineFixturesModel(m_engine));
    using Roles = TovikItemModels::Fixtures;
    m_fixtures->setModel(proxyOver<EditBrowserItemProxyModel>(
        spaceSort(m_fixtureFilter, Roles::SpaceOrderRole, -1, Roles::UserNumberRole, this), this));
    auto* delegate = new FixtureBrowserItemDelegate(Roles::PlacementRole, m_fixtures);
    setSpaceRoles(delegate, Roles::SpaceOrderIndexRole, Roles::SpaceColoursRole,
                  Roles::SpaceColourRole, Roles::UnderMouseRole);
    m_fixtures->setItemDelegate(delegate);
    if (TovikSelectionManager* manager = engineSelectionManager(m_engine))
        m_bridges[FixturesTile] =
            new FixtureSelectionModel(*manager, m_fixtures->model(), m_fixtures);
}

void Browser::createDevicesTile()
{
    m_devices = new StationListView(m_engine, this);
    using Roles = TovikItemModels::Stations;
    m_devices->setModel(proxyOver<EditBrowserItemProxyModel>(
        spaceSort(engineStationsModel(m_engine), Roles::SpaceOrderRole, -1, Roles::UserNumberRole,
                  this),
        this));
    auto* delegate = new SpaceChildItemDelegate(m_devices);
    setSpaceRoles(delegate, Roles::SpaceOrderIndexRole, Roles::SpaceColoursRole,
                  Roles::SpaceColourRole, Roles::UnderMouseRole);
    m_devices->setItemDelegate(delegate);
    if (TovikSelectionManager* manager = engineSelectionManager(m_engine))
        m_bridges[DevicesTile] = new StationSelectionModel(*manager, m_devices->model(), m_devices);
}

void Browser::createScenesTile()
{
    m_scenes = new SceneListView(m_engine, this);
    m_scenes->setModel(proxyOver<SceneBrowserItemProxyModel>(
        spaceSort(engineSceneModel(m_engine), SceneModel::SpaceOrderRole,
                  SceneModel::IsOffSceneRole, SceneModel::UserNumberRole, this),
        this));
    m_sceneDelegate = new SceneBrowserItemDelegate(m_engine, m_scenes);
    setSpaceRoles(m_sceneDelegate, SceneModel::SpaceOrderIndexRole, SceneModel::SpaceColoursRole,
                  SceneModel::SpaceColourRole, SceneModel::UnderMouseRole);
    m_scenes->setItemDelegate(m_sceneDelegate);
    if (TovikSelectionManager* manager = engineSelectionManager(m_engine))
        m_bridges[ScenesTile] = new SceneSelectionModel(*manager, m_scenes->model(), m_scenes);
    connect(m_scenes, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { onSceneDoubleClicked(index); });
}

void Browser::createSpacesTile()
{
    m_spaces = new SpaceListView(m_engine, this);
    if (TovikSelectionManager* manager = engineSelectionManager(m_engine))
        m_bridges[SpacesTile] =
            new SpaceAndGroupSelectionModel(*manager, m_spaces->model(), m_spaces);
}

void Browser::createMediaTile()
{
    m_media = new BrowserItemView<QListView>(m_engine, this);
    auto* sort = proxyOver<NaturalOrderSortModel>(engineMediaClipsModel(m_engine), this);
    sort->setCaseSensitivity(Qt::CaseInsensitive);
    sort->sort(0, Qt::AscendingOrder);
    m_media->setModel(sort);
    auto* delegate = new TovikItemDelegate(m_media);
    delegate->itemTemplate.size = CardStyle::Compact;
    delegate->itemTemplate.options |= CardStyle::ShowDecoration;
    m_media->setItemDelegate(delegate);
    if (TovikSelectionManager* manager = engineSelectionManager(m_engine))
        m_bridges[MediaTile] = new MediaClipSelectionModel(*manager, m_media->model(), m_media);
    connect(m_media, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { onMediaDoubleClicked(index); });
}

void Browser::createLayout()
{
    for (int tile = 0; tile < TileCount; ++tile) {
        QAbstractItemView* view = tileView(Tile(tile));
        if (m_bridges[tile])
            view->setSelectionModel(m_bridges[tile]);
        view->setSelectionMode(QAbstractItemView::NoSelection);
        view->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(view, &QWidget::customContextMenuRequested, this,
                [this, tile](const QPoint& pos) { onContextMenuRequested(Tile(tile), pos); });
        m_pages->addWidget(view);
    }
    m_pages->setCurrentIndex(FixturesTile);
    auto* toolBar = new QToolBar(this);
    for (Tile tile : {ScenesTile, MediaTile, FixturesTile, SpacesTile, DevicesTile})
        toolBar->addAction(m_actions[tile]);
    const int spacing = style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing);
    m_pages->setContentsMargins(spacing, 0, spacing, 0);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(toolBar);
    layout->addWidget(m_pages, 1);
}

void Browser::connectStates()
{
    TovikStateMachine& machine = m_engine.stateMachine();
    const std::vector<Tile> all{FixturesTile, DevicesTile, ScenesTile, SpacesTile, MediaTile};
    onState(
        machine.arrange(), this, [this] { setEditTriggers(QAbstractItemView::SelectedClicked); },
        [this] { setEditTriggers(QAbstractItemView::NoEditTriggers); });
    onState(
        machine.select(), this,
        [this, all] {
            showContextTile(m_engine.contextManager().context());
            setSelectionMode(all, QAbstractItemView::ExtendedSelection);
        },
        [this, all] { setSelectionMode(all, QAbstractItemView::NoSelection); });
    const std::pair<QState*, Tile> painters[] = {{machine.singleFixturePainter(), FixturesTile},
                                                 {machine.stationPainter(), DevicesTile},
                                                 {machine.scenePainter(), ScenesTile},
                                                 {machine.spacePainter(), SpacesTile}};
    for (const auto& [state, tile] : painters)
        onState(
            state, this,
            [this, tile = tile] { setSelectionMode({tile}, QAbstractItemView::ExtendedSelection); },
            [this, tile = tile] { setSelectionMode({tile}, QAbstractItemView::NoSelection); });
    onState(
        machine.editFixtureOrder(), this,
        [this] {
            FixtureOrderEditor* editor = engineFixtureOrderEditor(m_engine);
            setFixtureFilter(editor ? editor->fixtures() : bitvector(), true);
        },
        [this] { setFixtureFilter(bitvector(), false); });
    onState(
        machine.sceneEditor(), this, [this] { showContextTile(m_tileContext); }, [] {});
    onState(
        machine.projectSimulationActive(), this, [this] { m_scenes->viewport()->update(); },
        [this] { m_scenes->viewport()->update(); });
}

void Browser::loadIcons()
{
    for (int tile = 0; tile < TileCount; ++tile)
        m_actions[tile]->setIcon(
            createThemeIcon(QString::fromLatin1(tileTexts[tile].icon),
                            {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
    m_sceneDelegate->reloadIcons();
}

void Browser::retranslate()
{
    for (int tile = 0; tile < TileCount; ++tile) {
        setActionText(m_actions[tile], tr(tileTexts[tile].text), tr(tileTexts[tile].description));
        auto* view = static_cast<BrowserItemView<QListView>*>(tileView(Tile(tile)));
        view->emptyText = tr(tileTexts[tile].emptyText);
        view->viewport()->update();
    }
}

bool Browser::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        loadIcons();
        return true;
    }
    return TranslatableWidget<TopLevelTileWidget, Ui::NoForm>::event(event);
}

void Browser::featuresChanged()
{
    const std::pair<Tile, int> watched[] = {{DevicesTile, stationsFeature},
                                            {MediaTile, mediaFeature}};
    for (const auto& [tile, feature] : watched) {
        const bool visible = !isFeatureDisabled(feature);
        // Hiding the checked action of the group unchecks it: read it first.
        const bool shown = m_actions[tile]->isChecked();
        m_actions[tile]->setVisible(visible);
        if (!visible && shown)
            m_actions[FixturesTile]->trigger();
    }
}

QAbstractItemView* Browser::tileView(Tile tile) const
{
    const std::array<QAbstractItemView*, TileCount> views = {m_fixtures, m_devices, m_scenes,
                                                             m_spaces, m_media};
    return views[tile];
}

Browser::Tile Browser::currentTile() const
{
    return Tile(m_pages->currentIndex());
}

void Browser::showTile(Tile tile)
{
    if (tile < TileCount)
        m_actions[tile]->trigger();
}

void Browser::showContextTile(int context)
{
    showTile(tileOfContext(context));
}

void Browser::showFixturesTile()
{
    showTile(FixturesTile);
}

void Browser::onProjectOpened()
{
    showFixturesTile();
}

void Browser::setSelectionMode(const std::vector<Tile>& tiles,
                               QAbstractItemView::SelectionMode mode)
{
    for (Tile tile : tiles)
        tileView(tile)->setSelectionMode(mode);
}

void Browser::setEditTriggers(QAbstractItemView::EditTriggers triggers)
{
    for (int tile = 0; tile < TileCount; ++tile)
        tileView(Tile(tile))->setEditTriggers(triggers);
}

void Browser::setFixtureFilter(const bitvector& ids, bool selectable)
{
    m_fixtureFilter->setFilterIds(ids);
    setSelectionMode({FixturesTile}, selectable ? QAbstractItemView::ExtendedSelection
                                                : QAbstractItemView::NoSelection);
}

void Browser::onCurrentSceneChanged()
{
    SceneEditorAccess* editor = SceneEditorAccess::of(m_engine);
    if (SceneEditing::isEditingStaticOrDynamic(editor))
        setFixtureFilter(editor->editableFixtures(), true);
    else
        setFixtureFilter(bitvector(), false);
}

bool Browser::isSceneEditorActive() const
{
    const SceneEditorState* state = m_engine.stateMachine().sceneEditor();
    return state && state->active();
}

void Browser::onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected)
{
    for (SelectionModelBridge* bridge : m_bridges)
        if (bridge)
            bridge->onSelectionChanged(deselected, selected);
}

void Browser::onObjectCreated(Archive::ArrayId arrayId, Archive::ObjectId objectId)
{
    if (objectId == Archive::INVALID_OBJECT)
        return;
    bitvector ids(std::size_t(objectId) + 1);
    ids.set(objectId);
    scrollToCreatedObjects(int(arrayId), ids);
}

void Browser::scrollToCreatedObjects(int arrayId, const bitvector& ids)
{
    const std::size_t lowest = ids.find_first();
    if (lowest == bitvector::npos)
        return;
    Tile tile = TileCount;
    switch (arrayId) {
    case 2:
        tile = FixturesTile;
        break;
    case 5:
    case 45:
        tile = SpacesTile;
        break;
    case 7:
        tile = MediaTile;
        break;
    case 48:
        tile = ScenesTile;
        break;
    case 50:
        tile = DevicesTile;
        break;
    default:
        return;
    }
    const QModelIndex index = indexForObject(tile, arrayId, Archive::ObjectId(lowest));
    if (index.isValid())
        tileView(tile)->scrollTo(index, QAbstractItemView::EnsureVisible);
}

QModelIndex Browser::indexForObject(Tile tile, int arrayId, Archive::ObjectId objectId) const
{
    if (tile != SpacesTile)
        return ArchiveObjectModel::indexForObjectId(tileView(tile)->model(), objectId);
    // The spaces tile: the combined model's row through the sort and the editing proxies.
    QModelIndex index = m_spaces->spaceAndGroupModel()->indexFor(arrayId, objectId);
    QAbstractItemModel* model = m_spaces->model();
    std::vector<QAbstractProxyModel*> chain;
    for (auto* proxy = qobject_cast<QAbstractProxyModel*>(model); proxy;
         proxy = qobject_cast<QAbstractProxyModel*>(proxy->sourceModel()))
        chain.push_back(proxy);
    for (auto at = chain.rbegin(); at != chain.rend() && index.isValid(); ++at)
        index = (*at)->mapFromSource(index);
    return index;
}

void Browser::onContextMenuRequested(Tile tile, const QPoint& pos)
{
    QAbstractItemView* view = tileView(tile);
    const QModelIndex pressed = view->indexAt(pos);
    if (!pressed.isValid())
        return;
    // Leaving the painter runs queued calls that may remove the row: remember the object and
    // find its row again afterwards.
    const int arrayId =
        tile == SpacesTile ? pressed.data(SpaceAndGroupModel::ArrayIdRole).toInt() : 0;
    bool ok = false;
    const uint objectId = pressed.data(ArchiveObjectModel::ObjectIdRole).toUInt(&ok);
    if (!ok)
        return;
    TovikStateMachine& machine = m_engine.stateMachine();
    machine.postEvent(new ExitPainterEvent);
    flushQueuedCalls(&machine);
    const QModelIndex index = indexForObject(tile, arrayId, Archive::ObjectId(objectId));
    if (!index.isValid())
        return;
    showTileMenu(tile, view->viewport()->mapToGlobal(pos), index);
}

void Browser::showTileMenu(Tile tile, const QPoint& globalPos, const QModelIndex& index)
{
    EngineContextMenuHost host(m_engine);
    const auto objectId = Archive::ObjectId(index.data(ArchiveObjectModel::ObjectIdRole).toUInt());
    switch (tile) {
    case FixturesTile:
        showFixtureContextMenu(host, globalPos, true, objectId, Archive::INVALID_OBJECT);
        break;
    case DevicesTile:
        showItemContextMenu(host, globalPos);
        break;
    case ScenesTile:
        showSceneContextMenu(host, globalPos, objectId);
        break;
    case SpacesTile:
        m_spaces->showContextMenu(globalPos, index);
        break;
    case MediaTile:
        showMediaClipContextMenu(host, globalPos);
        break;
    default:
        break;
    }
}

void Browser::onSceneDoubleClicked(const QModelIndex& index)
{
    TovikStateMachine& machine = m_engine.stateMachine();
    const QAbstractState* states[] = {machine.select(), machine.scenePainter(), machine.editScene(),
                                      machine.timelineElementPainter()};
    const bool allowed =
        std::any_of(std::begin(states), std::end(states),
                    [](const QAbstractState* state) { return state && state->active(); });
    bool ok = false;
    const int sceneId = index.data(ArchiveObjectModel::ObjectIdRole).toInt(&ok);
    SceneEditorAccess* editor = SceneEditorAccess::of(m_engine);
    if (allowed && ok && editor)
        editor->setCurrentScene(sceneId);
}

void Browser::onMediaDoubleClicked(const QModelIndex& index)
{
    bool ok = false;
    const int clipId = index.data(ArchiveObjectModel::ObjectIdRole).toInt(&ok);
    if (SceneEditorAccess* editor = SceneEditorAccess::of(m_engine); ok && editor)
        editor->applyMediaClip(clipId);
}
