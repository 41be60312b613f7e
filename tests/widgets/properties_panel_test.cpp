// The properties panel over a real engine and project database: its pages, the selection rule of
// each context, the editor states that stack their pages (driven through the real mode machine),
// the no-selection page, the fixed width and the pages' tool bars.
#include "widgets/no_selection_label.h"
#include "widgets/properties_container_widget.h"
#include "widgets/properties_page_factory.h"
#include "widgets/properties_placeholder_widget.h"
#include "widgets/properties_stacked_widget.h"
#include "widgets/properties_widget.h"

#include "project/project_folder_sandbox.h"
#include "support/settings_sandbox.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/fixture_sampler_editor_state.h"
#include "appengine/flush_queued_calls.h"
#include "appengine/selection_filter.h"
#include "appengine/selection_manager_access.h"
#include "appengine/timeline_element_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/controller.h"
#include "model/fixture.h"
#include "model/group.h"
#include "model/media_clip.h"
#include "model/programming/scene.h"
#include "model/remote_device.h"
#include "model/space.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/app/selection_manager.h"
#include "zelkor_core/zelkor_state.h"
#include "zelkor_widgets/semi_scroll_area.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTranslator>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace properties_panel_test {

// Page numbers of the stack, as the panel lays them out.
enum Page {
    NoSelection = 0,
    ArrayCreation = 1,
    ControllerProperties = 2,
    FixtureOrder = 3,
    FixtureProperties = 4,
    FixtureSampler = 5,
    GroupProperties = 6,
    MediaClipProperties = 7,
    RemoteDeviceProperties = 8,
    SceneEditorProperties = 9,
    SceneProperties = 10,
    SpaceProperties = 11,
    TimelineElementPainter = 12,
};

// Typed arrays of the selectable objects.
constexpr Archive::ArrayId fixtures = 2, groups = 5, mediaClips = 7, controllers = 19,
                           remoteDevices = 20, spaces = 45, scenes = 48;
constexpr std::size_t selectionCapacity = 32;

// The selection manager's engine member: a real manager over the arrays the panel asks about.
class SelectionService : public EngineService, public SelectionManagerAccess
{
public:
    SelectionManager& selectionManager() override { return m_manager; }
    void setSelectionFilter(std::unique_ptr<SelectionFilter>) override {}
    std::unique_ptr<SelectionFilter> takeSelectionFilter() override { return nullptr; }
    QObject* object() override { return &m_manager; }

private:
    SelectionManager m_manager{{{fixtures, selectionCapacity},
                                {groups, selectionCapacity},
                                {mediaClips, selectionCapacity},
                                {controllers, selectionCapacity},
                                {remoteDevices, selectionCapacity},
                                {spaces, selectionCapacity},
                                {scenes, selectionCapacity}}};
};

class PropertiesPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        EngineServiceFactories::set(SelectionManagerAccess::member, [](TovikAppEngine&) {
            return std::make_unique<SelectionService>();
        });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, flavour, [] { return 7u; });
            transaction.commit();
        }
        panel = makePanel();
        engine->stateMachine().openProject();
        flush();
        ASSERT_TRUE(engine->stateMachine().select()->active());
    }

    void TearDown() override
    {
        panel.reset();
        engine.reset();
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
        EngineServiceFactories::clearAll();
    }

    // A panel that hears every selection change, as the main window passes them on.
    std::unique_ptr<PropertiesWidget> makePanel()
    {
        auto made = std::make_unique<PropertiesWidget>(*engine);
        PropertiesWidget* target = made.get();
        QObject::connect(&selection(), &SelectionManager::selectionChanged, target,
                         [target](const IdChangeSet& deselected, const IdChangeSet& selected) {
                             target->onSelectionChanged(deselected, selected);
                         });
        return made;
    }

    SelectionManager& selection() const
    {
        return engine->serviceAs<SelectionManagerAccess>(SelectionManagerAccess::member)
            ->selectionManager();
    }

    void flush() { flushQueuedCalls(&engine->stateMachine()); }
    void post(QEvent* event)
    {
        engine->stateMachine().postEvent(event);
        flush();
    }

    template <class T> Archive::ObjectId add(T object = T())
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(getArrayIdForType<T>(), id, Archive::ObjectPtr<T>::create(object), dbId);
        transaction.commit();
        return id;
    }

    void remove(Archive::ArrayId array, Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(array, Archive::findObject(array, id, dbId), dbId);
        transaction.commit();
    }

    // Selects exactly the one object.
    void selectOnly(Archive::ArrayId array, Archive::ObjectId id)
    {
        selection().lock();
        selection().clearSelection(Archive::INVALID_OBJECT);
        selection().select(array, id, SelectionManager::Select);
        selection().unlock();
    }

    void setContext(TovikContext context)
    {
        engine->contextManager().setContext(context);
        flush();
    }

    int page() const { return panel->stack()->currentIndex(); }
    std::size_t historySize() const { return panel->stack()->history().size(); }

    ProjectTest::TestFlavour flavour;
    int dbId = -1;
    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<PropertiesWidget> panel;
};

// Collects the page numbers the stack shows, in order.
struct PageLog
{
    explicit PageLog(QStackedWidget& stack)
    {
        QObject::connect(&stack, &QStackedWidget::currentChanged, &context,
                         [this](int index) { pages.push_back(index); });
    }
    QObject context;
    std::vector<int> pages;
};

TEST_F(PropertiesPanelTest, PropertiesPanelHoldsTheTwelvePagesInTheListedOrder)
{
    PropertiesStackedWidget& stack = *panel->stack();
    ASSERT_EQ(stack.count(), 13);
    EXPECT_EQ(stack.currentIndex(), NoSelection);

    panel->resize(panel->width(), 600);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    auto* noSelection = dynamic_cast<NoSelectionLabel*>(stack.widget(0));
    ASSERT_NE(noSelection, nullptr);
    EXPECT_EQ(noSelection->text(), QStringLiteral("Nothing is selected"));
    EXPECT_FALSE(noSelection->isEnabled());
    EXPECT_TRUE(noSelection->wordWrap());
    EXPECT_EQ(noSelection->alignment(), Qt::AlignCenter);
    EXPECT_TRUE(noSelection->isVisible());

    // What each placeholder names, and whether its page scrolls (the scene editor's and the
    // timeline element painter's are placed directly).
    struct Expected
    {
        int page;
        const char* names;
        bool scrolls;
    };
    const std::vector<Expected> expected = {
        {ControllerProperties, "controller properties", true},
        {FixtureOrder, "fixture order", true},
        {FixtureProperties, "fixture properties", true},
        {FixtureSampler, "fixture sampler properties", true},
        {GroupProperties, "group properties", true},
        {MediaClipProperties, "media clip properties", true},
        {RemoteDeviceProperties, "remote device properties", true},
        {SceneEditorProperties, "edited scene", false},
        {SceneProperties, "scene properties", true},
        {SpaceProperties, "space properties", true},
        {TimelineElementPainter, "timeline element painter", false},
    };
    for (const Expected& row : expected) {
        auto* container = dynamic_cast<PropertiesContainerWidget*>(stack.widget(row.page));
        ASSERT_NE(container, nullptr) << row.page;
        auto* placeholder =
            dynamic_cast<PropertiesPlaceholderWidget*>(container->propertiesWidget());
        ASSERT_NE(placeholder, nullptr) << row.page;
        EXPECT_EQ(stack.containerOf(placeholder), container);
        stack.setCurrentIndex(row.page);
        QApplication::processEvents();
        EXPECT_TRUE(placeholder->text().contains(QLatin1String(row.names)))
            << row.page << ": " << placeholder->text().toStdString();
        EXPECT_TRUE(placeholder->text().endsWith(QLatin1String("not available yet.")));
        EXPECT_EQ(container->scrollArea() != nullptr, row.scrolls) << row.page;
        if (row.scrolls)
            EXPECT_EQ(container->scrollArea()->widget(), placeholder);
        else
            EXPECT_EQ(placeholder->parentWidget(), container);
        EXPECT_EQ(container->headerWidget(), nullptr);
        EXPECT_TRUE(container->toolBar()->actions().isEmpty());
        EXPECT_TRUE(placeholder->isVisible()) << row.page;
    }
}

// Marks the texts of the panel's two translation contexts with the context's name.
class PanelContextTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        const QString name = QString::fromLatin1(context);
        if (name != QLatin1String("NoSelectionLabel") &&
            name != QLatin1String("PropertiesPlaceholderWidget"))
            return QString();
        return name + QLatin1Char(':') + QString::fromUtf8(sourceText);
    }
};

// The array tool's page is the view that the factory installed for its state builds, wrapped
// with its actions; without a factory the page is blank.
TEST_F(PropertiesPanelTest, PropertiesPanelTakesTheArrayToolPageFromTheStatesFactory)
{
    auto* blank = static_cast<PropertiesContainerWidget*>(panel->stack()->widget(ArrayCreation));
    EXPECT_EQ(dynamic_cast<PropertiesPlaceholderWidget*>(blank->propertiesWidget()), nullptr);
    EXPECT_TRUE(blank->toolBar()->actions().isEmpty());

    QAction commit(QStringLiteral("Commit"));
    PropertiesView<QWidget>* built = nullptr;
    installPropertiesPageFactory(QStringLiteral("FixtureArrayPainter"),
                                 [&](TovikAppEngine&, QWidget* parent) {
                                     built = new PropertiesView<QWidget>(parent);
                                     built->addAction(&commit, true);
                                     return PropertiesPage::of(built);
                                 });
    const std::unique_ptr<PropertiesWidget> withPage = makePanel();
    installPropertiesPageFactory(QStringLiteral("FixtureArrayPainter"), nullptr);
    ASSERT_NE(built, nullptr);
    auto* container =
        static_cast<PropertiesContainerWidget*>(withPage->stack()->widget(ArrayCreation));
    EXPECT_EQ(container->propertiesWidget(), built);
    EXPECT_EQ(withPage->stack()->containerOf(built), container);
    ASSERT_NE(container->scrollArea(), nullptr);
    EXPECT_EQ(container->scrollArea()->widget(), built);
    EXPECT_TRUE(container->toolBar()->actions().contains(&commit));
    EXPECT_EQ(withPage->stack()->count(), 13);
}

TEST_F(PropertiesPanelTest, PropertiesPanelTextsFollowTheLanguage)
{
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    PropertiesStackedWidget& stack = *panel->stack();
    const auto placeholderText = [&stack](int index) {
        auto* container = static_cast<PropertiesContainerWidget*>(stack.widget(index));
        return static_cast<PropertiesPlaceholderWidget*>(container->propertiesWidget())->text();
    };
    ASSERT_EQ(placeholderText(FixtureProperties),
              QStringLiteral("The fixture properties are not available yet."));

    PanelContextTranslator translator;
    QCoreApplication::installTranslator(&translator);
    QApplication::processEvents();
    EXPECT_EQ(stack.noSelectionPage()->text(),
              QStringLiteral("NoSelectionLabel:Nothing is selected"));
    EXPECT_EQ(placeholderText(FixtureProperties),
              QStringLiteral("PropertiesPlaceholderWidget:"
                             "The fixture properties are not available yet."));
    QCoreApplication::removeTranslator(&translator);
    QApplication::processEvents();
    EXPECT_EQ(stack.noSelectionPage()->text(), QStringLiteral("Nothing is selected"));
    EXPECT_EQ(placeholderText(FixtureProperties),
              QStringLiteral("The fixture properties are not available yet."));
}

// One context and the object that, selected, shows its page.
struct RuleCase
{
    TovikContext context;
    std::function<Archive::ObjectId()> addObject;
    Archive::ArrayId array;
    int page;
};

TEST_F(PropertiesPanelTest, PropertiesPanelShowsThePageOfWhatIsSelectedInTheContext)
{
    const std::vector<RuleCase> cases = {
        {1, [this] { return add<Fixture>(); }, fixtures, FixtureProperties},
        {2, [this] { return add<Group>(); }, groups, GroupProperties},
        {3, [this] { return add<Controller>(); }, controllers, ControllerProperties},
        {3, [this] { return add<RemoteDevice>(); }, remoteDevices, RemoteDeviceProperties},
        {4, [this] { return add<Scene>(); }, scenes, SceneProperties},
        {5, [this] { return add<Space>(); }, spaces, SpaceProperties},
        {6, [this] { return add<MediaClip>(); }, mediaClips, MediaClipProperties},
    };
    for (const RuleCase& row : cases) {
        SCOPED_TRACE(row.page);
        // Start from another page, so that every change is seen.
        setContext(0);
        panel->stack()->setCurrentIndex(ArrayCreation);
        selection().clearSelection(Archive::INVALID_OBJECT);
        setContext(row.context);
        EXPECT_EQ(page(), NoSelection);

        const Archive::ObjectId id = row.addObject();
        selectOnly(row.array, id);
        EXPECT_EQ(page(), row.page);
        EXPECT_EQ(historySize(), 0u);

        // The same selection seen from every other context that has a page shows nothing.
        for (TovikContext other = 1; other <= 6; ++other) {
            if (other == row.context)
                continue;
            setContext(other);
            EXPECT_EQ(page(), NoSelection) << int(other);
        }
        setContext(row.context);
        EXPECT_EQ(page(), row.page);
        selection().clearSelection(Archive::INVALID_OBJECT);
        EXPECT_EQ(page(), NoSelection);
    }
}

TEST_F(PropertiesPanelTest, PropertiesPanelPrefersAControllerOverARemoteDevice)
{
    const Archive::ObjectId controller = add<Controller>();
    const Archive::ObjectId device = add<RemoteDevice>();
    setContext(3);
    selection().lock();
    selection().select(remoteDevices, device, SelectionManager::Select);
    selection().select(controllers, controller, SelectionManager::Select);
    selection().unlock();
    EXPECT_EQ(page(), ControllerProperties);
    selection().select(controllers, controller, SelectionManager::Deselect);
    EXPECT_EQ(page(), RemoteDeviceProperties);
    selection().select(controllers, controller, SelectionManager::Select);
    EXPECT_EQ(page(), ControllerProperties);
    // A removed controller no longer wins.
    remove(controllers, controller);
    panel->showSelectionProperties();
    EXPECT_EQ(page(), RemoteDeviceProperties);
}

TEST_F(PropertiesPanelTest, PropertiesPanelLeavesThePageForHomeAndUnknownContexts)
{
    const Archive::ObjectId fixture = add<Fixture>();
    setContext(1);
    selectOnly(fixtures, fixture);
    ASSERT_EQ(page(), FixtureProperties);

    for (const TovikContext context : {TovikContext(0), TovikContext(7), TovikContext(8),
                                       TovikContext(200), TovikContext(255)}) {
        setContext(context);
        EXPECT_EQ(page(), FixtureProperties) << int(context);
        // Selection changes in such a context change nothing either.
        selection().clearSelection(Archive::INVALID_OBJECT);
        EXPECT_EQ(page(), FixtureProperties) << int(context);
        selection().select(groups, add<Group>(), SelectionManager::Select);
        EXPECT_EQ(page(), FixtureProperties) << int(context);
        selectOnly(fixtures, fixture);
    }
    setContext(1);
    EXPECT_EQ(page(), FixtureProperties);
}

TEST_F(PropertiesPanelTest, PropertiesPanelIgnoresIdsOfRemovedObjectsAndIdsPastTheArrays)
{
    const Archive::ObjectId group = add<Group>();
    setContext(2);
    selectOnly(groups, group);
    ASSERT_EQ(page(), GroupProperties);

    // Removed while selected: the next look at the selection finds nothing.
    remove(groups, group);
    setContext(0);
    setContext(2);
    EXPECT_EQ(page(), NoSelection);

    // Ids that the project's arrays never held, within and beyond the selection's capacity.
    ASSERT_LT(Archive::arraySlotCount(groups, dbId), selectionCapacity - 1);
    for (const Archive::ObjectId id :
         {Archive::ObjectId(selectionCapacity - 1), Archive::ObjectId(selectionCapacity),
          Archive::ObjectId(100000), Archive::ObjectId(0xFFFFFFFEu)}) {
        panel->stack()->setCurrentIndex(GroupProperties);
        selectOnly(groups, id);
        // A selection that ignored the id reports no change: the rule runs as on a change.
        panel->showSelectionProperties();
        EXPECT_EQ(page(), NoSelection) << id;
    }

    // A live object beside a removed one still counts.
    const Archive::ObjectId live = add<Group>();
    selection().select(groups, group, SelectionManager::Select);
    selection().select(groups, live, SelectionManager::Select);
    EXPECT_EQ(page(), GroupProperties);
}

TEST_F(PropertiesPanelTest, PropertiesPanelWithoutSelectionManagerOrDatabaseShowsNothingSelected)
{
    const Archive::ObjectId space = add<Space>();
    setContext(5);
    selectOnly(spaces, space);
    ASSERT_EQ(page(), SpaceProperties);
    // The project's database goes away under a selection that still names the space.
    Archive::Database::destroy(dbId);
    Archive::Database::setDefaultId(-1);
    panel->showSelectionProperties();
    EXPECT_EQ(page(), NoSelection);

    // An engine without a selection manager (one engine at a time).
    panel.reset();
    engine.reset();
    EngineServiceFactories::clearAll();
    TovikAppEngine bare(nullptr, nullptr);
    PropertiesWidget alone(bare);
    bare.contextManager().setContext(5);
    EXPECT_EQ(alone.stack()->currentIndex(), NoSelection);
    alone.stack()->setCurrentIndex(SpaceProperties);
    alone.showSelectionProperties();
    EXPECT_EQ(alone.stack()->currentIndex(), NoSelection);
}

TEST_F(PropertiesPanelTest, PropertiesPanelSceneEditorKeepsItsPageAndGivesTheOldOneBack)
{
    const Archive::ObjectId scene = add<Scene>();
    const Archive::ObjectId fixture = add<Fixture>();
    setContext(4);
    selectOnly(scenes, scene);
    ASSERT_EQ(page(), SceneProperties);

    post(new ActivateSceneEditorEvent);
    ASSERT_TRUE(engine->stateMachine().editScene()->active());
    EXPECT_EQ(page(), SceneEditorProperties);
    EXPECT_EQ(historySize(), 1u);

    // Neither a context nor a selection change replaces the editor's page.
    setContext(1);
    selectOnly(fixtures, fixture);
    EXPECT_EQ(page(), SceneEditorProperties);
    EXPECT_EQ(historySize(), 1u);

    PageLog log(*panel->stack());
    post(new DeactivateSceneEditorEvent);
    ASSERT_TRUE(engine->stateMachine().select()->active());
    // First the page the editor interrupted, then the rule on entering Select.
    EXPECT_EQ(log.pages, (std::vector<int>{SceneProperties, FixtureProperties}));
    EXPECT_EQ(historySize(), 0u);
}

TEST_F(PropertiesPanelTest, PropertiesPanelEmptySelectionDuringTimelinePainterKeepsTheHistory)
{
    const Archive::ObjectId scene = add<Scene>();
    setContext(4);
    selectOnly(scenes, scene);
    post(new ActivateSceneEditorEvent);
    ASSERT_EQ(page(), SceneEditorProperties);

    PageLog log(*panel->stack());
    post(new ActivateTimelineElementPainterEvent);
    ASSERT_TRUE(engine->stateMachine().timelineElementPainter()->active());
    // EditScene ends (its page pops), then the painter stacks its own over the scene's page.
    EXPECT_EQ(log.pages, (std::vector<int>{SceneProperties, TimelineElementPainter}));
    ASSERT_EQ(historySize(), 1u);
    EXPECT_EQ(panel->stack()->history().front(), panel->stack()->widget(SceneProperties));

    selection().clearSelection(Archive::INVALID_OBJECT);
    EXPECT_EQ(page(), NoSelection);
    EXPECT_EQ(historySize(), 1u);

    log.pages.clear();
    post(new DeactivateTimelineElementPainterEvent);
    ASSERT_TRUE(engine->stateMachine().editScene()->active());
    EXPECT_EQ(log.pages, (std::vector<int>{SceneProperties, SceneEditorProperties}));

    log.pages.clear();
    post(new DeactivateSceneEditorEvent);
    // The scene is no longer selected when Select comes back.
    EXPECT_EQ(log.pages, (std::vector<int>{SceneProperties, NoSelection}));
}

// One editor state reached from Select, the events that enter and leave it, and its page.
struct EditorCase
{
    const char* state;
    std::vector<std::function<QEvent*()>> enter;
    std::vector<std::function<QEvent*()>> leave;
    int page;
    // Whether the selection rule stays away while the editor runs.
    bool blocksRule;
};

TEST_F(PropertiesPanelTest, PropertiesPanelEditorStatesPushAndPopTheirPages)
{
    const std::vector<EditorCase> editors = {
        {"FixtureArrayPainter",
         {[] { return new ActivateFixturePainterEvent; },
          [] { return new ActivateFixtureArrayPainterEvent; }},
         {[] { return new CommitAndCompleteFixtureArrayPainterEvent; },
          [] { return new DeactivateFixturePainterEvent; }},
         ArrayCreation,
         true},
        {"EditFixtureOrder",
         {[] { return new ActivateFixtureOrderEditorEvent; }},
         {[] { return new DeactivateFixtureOrderEditorEvent; }},
         FixtureOrder,
         true},
        {"EditSpaceFixtureSampler",
         {[] { return new ActivateFixtureSamplerEditorEvent; }},
         {[] { return new DeactivateFixtureSamplerEditorEvent; }},
         FixtureSampler,
         false},
    };
    const Archive::ObjectId scene = add<Scene>();
    for (const EditorCase& editor : editors) {
        SCOPED_TRACE(editor.state);
        setContext(4);
        selectOnly(scenes, scene);
        ASSERT_EQ(page(), SceneProperties);

        for (const auto& make : editor.enter)
            post(make());
        auto* state = engine->stateMachine().findChild<QAbstractState*>(editor.state);
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(state->active());
        EXPECT_EQ(page(), editor.page);
        ASSERT_EQ(historySize(), 1u);
        EXPECT_EQ(panel->stack()->history().back(), panel->stack()->widget(SceneProperties));

        // An empty selection: the editor's page stays either way.
        selection().clearSelection(Archive::INVALID_OBJECT);
        EXPECT_EQ(page(), editor.blocksRule ? editor.page : int(NoSelection));
        EXPECT_EQ(historySize(), 1u);

        PageLog log(*panel->stack());
        for (const auto& make : editor.leave)
            post(make());
        ASSERT_TRUE(engine->stateMachine().select()->active());
        EXPECT_EQ(log.pages.front(), SceneProperties);
        // Select runs the rule: nothing is selected any more.
        EXPECT_EQ(page(), NoSelection);
        EXPECT_EQ(historySize(), 0u);
    }

    // The sampler beside the scene editor stacks on the editor's interrupted page.
    setContext(4);
    selectOnly(scenes, scene);
    post(new ActivateSceneEditorEvent);
    PageLog log(*panel->stack());
    post(new ActivateFixtureSamplerEditorEvent);
    ASSERT_TRUE(engine->stateMachine().editSceneFixtureSampler()->active());
    EXPECT_EQ(log.pages, (std::vector<int>{SceneProperties, FixtureSampler}));
    log.pages.clear();
    post(new DeactivateFixtureSamplerEditorEvent);
    EXPECT_EQ(log.pages, (std::vector<int>{SceneProperties, SceneEditorProperties}));
    post(new DeactivateSceneEditorEvent);
    EXPECT_EQ(page(), SceneProperties);
}

TEST_F(PropertiesPanelTest, PropertiesPanelSamplerLeftWithEmptyHistoryShowsNothingSelected)
{
    const Archive::ObjectId scene = add<Scene>();
    const Archive::ObjectId space = add<Space>();
    setContext(4);
    selectOnly(scenes, scene);
    post(new ActivateFixtureSamplerEditorEvent);
    ASSERT_EQ(page(), FixtureSampler);
    // The sampler does not keep the rule away: a selection shown meanwhile forgets the history.
    setContext(5);
    selectOnly(spaces, space);
    EXPECT_EQ(page(), SpaceProperties);
    EXPECT_EQ(historySize(), 0u);
    setContext(0);

    PageLog log(*panel->stack());
    post(new DeactivateFixtureSamplerEditorEvent);
    ASSERT_TRUE(engine->stateMachine().select()->active());
    // Home: Select's rule leaves the no-selection page in place.
    EXPECT_EQ(log.pages, (std::vector<int>{NoSelection}));
}

TEST_F(PropertiesPanelTest, PropertiesPanelPassesOverStatesItCannotFind)
{
    ZelkorState* editScene = engine->stateMachine().editScene();
    editScene->setObjectName(QStringLiteral("EditSceneElsewhere"));
    std::unique_ptr<PropertiesWidget> other = makePanel();
    editScene->setObjectName(QStringLiteral("EditScene"));

    const Archive::ObjectId scene = add<Scene>();
    setContext(4);
    selectOnly(scenes, scene);
    ASSERT_EQ(other->stack()->currentIndex(), SceneProperties);
    post(new ActivateSceneEditorEvent);
    ASSERT_TRUE(editScene->active());
    // The first panel follows the state; the other never found it.
    EXPECT_EQ(page(), SceneEditorProperties);
    EXPECT_EQ(other->stack()->currentIndex(), SceneProperties);
    EXPECT_TRUE(other->stack()->history().empty());
    post(new DeactivateSceneEditorEvent);
    EXPECT_EQ(other->stack()->currentIndex(), SceneProperties);
}

// A mode without a page of its own, and the events that enter and leave it from Select.
struct ModeCase
{
    const char* state;
    std::function<QEvent*()> enter;
    std::function<QEvent*()> leave;
};

TEST_F(PropertiesPanelTest, PropertiesPanelRuleRunsInModesWithoutAnEditorPage)
{
    // The painters, among them the parent of the array tool, keep the rule running.
    const std::vector<ModeCase> modes = {
        {"FixturePainter", [] { return new ActivateFixturePainterEvent; },
         [] { return new DeactivateFixturePainterEvent; }},
        {"ScenePainter", [] { return new ActivateScenePainterEvent; },
         [] { return new DeactivateScenePainterEvent; }},
        {"SpacePainter", [] { return new ActivateSpacePainterEvent; },
         [] { return new DeactivateSpacePainterEvent; }},
        {"StationPainter", [] { return new ActivateStationPainterEvent; },
         [] { return new DeactivateStationPainterEvent; }},
    };
    const Archive::ObjectId fixture = add<Fixture>();
    const Archive::ObjectId space = add<Space>();
    for (const ModeCase& mode : modes) {
        SCOPED_TRACE(mode.state);
        setContext(1);
        selection().clearSelection(Archive::INVALID_OBJECT);
        post(mode.enter());
        auto* state = engine->stateMachine().findChild<QAbstractState*>(mode.state);
        ASSERT_NE(state, nullptr);
        ASSERT_TRUE(state->active());
        EXPECT_TRUE(engine->stateMachine().painter()->active());

        selectOnly(fixtures, fixture);
        EXPECT_EQ(page(), FixtureProperties);
        selection().clearSelection(Archive::INVALID_OBJECT);
        EXPECT_EQ(page(), NoSelection);
        selectOnly(spaces, space);
        setContext(5);
        EXPECT_EQ(page(), SpaceProperties);
        EXPECT_EQ(historySize(), 0u);

        post(mode.leave());
        ASSERT_TRUE(engine->stateMachine().select()->active());
        EXPECT_EQ(page(), SpaceProperties);
    }
}

// ---- The page stack on its own ----

// A property widget with the two action lists and, when asked, a header.
class TestView : public PropertiesView<QWidget>
{
public:
    explicit TestView(bool withHeader = false) : m_withHeader(withHeader)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(11, 12, 13, 14);
        layout->addWidget(new QLabel(QStringLiteral("content"), this));
    }
    std::unique_ptr<QWidget> createHeaderWidget() override
    {
        if (!m_withHeader)
            return nullptr;
        auto header = std::make_unique<QLabel>(QStringLiteral("header"));
        header->setObjectName(QStringLiteral("testHeader"));
        return header;
    }

private:
    bool m_withHeader;
};

TEST(PropertiesPanelStackTest, PropertiesPanelStackKeepsItsHistory)
{
    using Body = PropertiesContainerWidget::Body;
    PropertiesStackedWidget stack;
    TestView* a = stack.createPropertiesWidget<TestView>(Body::Scrolling);
    TestView* b = stack.createPropertiesWidget<TestView>(Body::Scrolling);
    TestView* c = stack.createPropertiesWidget<TestView>(Body::Direct);
    QWidget stranger;
    ASSERT_EQ(stack.count(), 4);
    EXPECT_EQ(stack.currentIndex(), 0);
    EXPECT_EQ(stack.currentWidget(), stack.noSelectionPage());
    EXPECT_EQ(stack.containerOf(&stranger), nullptr);

    // Each step and the page (0 none, 1 a, 2 b, 3 c) and history after it.
    struct Step
    {
        std::function<void()> run;
        int page;
        std::vector<int> history;
    };
    const std::vector<Step> steps = {
        {[&] { stack.showWidget(a); }, 1, {}},
        {[&] { stack.pushWidget(b); }, 2, {1}},
        {[&] { stack.pushWidget(c); }, 3, {1, 2}},
        {[&] { stack.showNoSelection(); }, 0, {1, 2}},
        {[&] { stack.setCurrentPropertiesWidget(a); }, 1, {1, 2}},
        {[&] { stack.setCurrentPropertiesWidget(&stranger); }, 1, {1, 2}},
        {[&] { stack.popWidget(); }, 2, {1}},
        {[&] { stack.pushWidget(&stranger); }, 2, {1, 2}},
        {[&] { stack.popWidget(); }, 2, {1}},
        {[&] { stack.popWidget(); }, 1, {}},
        {[&] { stack.popWidget(); }, 0, {}},
        {[&] { stack.popWidget(); }, 0, {}},
        {[&] { stack.pushWidget(c); }, 3, {0}},
        {[&] { stack.pushWidget(b); }, 2, {0, 3}},
        {[&] { stack.showWidget(&stranger); }, 2, {}},
        {[&] { stack.pushWidget(a); }, 1, {2}},
        {[&] { stack.showWidget(c); }, 3, {}},
    };
    int at = 0;
    for (const Step& step : steps) {
        step.run();
        EXPECT_EQ(stack.currentIndex(), step.page) << "step " << at;
        std::vector<int> history;
        for (QWidget* page : stack.history())
            history.push_back(stack.indexOf(page));
        EXPECT_EQ(history, step.history) << "step " << at;
        ++at;
    }
}

// Known metrics, so that sizes and margins can be worked out by hand.
class FixedMetricsStyle : public QProxyStyle
{
public:
    FixedMetricsStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        switch (metric) {
        case PM_ToolBarIconSize:
            return 20;
        case PM_ToolBarItemSpacing:
            return 3;
        case PM_ToolBarItemMargin:
            return 5;
        case PM_LayoutLeftMargin:
            return 7;
        case PM_LayoutTopMargin:
            return 5;
        case PM_LayoutRightMargin:
            return 9;
        case PM_LayoutBottomMargin:
            return 3;
        case PM_LayoutHorizontalSpacing:
            return 4;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_ToolButton)
            return size + QSize(8, 6);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }
};

// Runs with the fixed style as the application's style, and puts the previous kind back.
class PropertiesPanelStyleTest : public PropertiesPanelTest
{
protected:
    void SetUp() override
    {
        previousStyle = QApplication::style()->objectName();
        QApplication::setStyle(new FixedMetricsStyle);
        PropertiesPanelTest::SetUp();
    }
    void TearDown() override
    {
        PropertiesPanelTest::TearDown();
        QStyle* restored = QStyleFactory::create(previousStyle);
        QApplication::setStyle(restored ? restored
                                        : QStyleFactory::create(QStringLiteral("Fusion")));
    }
    QString previousStyle;
};

TEST_F(PropertiesPanelStyleTest, PropertiesPanelFixedWidthHoldsNineToolButtons)
{
    // Tool button 20 + 8 = 28 wide, spacing 3, margin 5: 9 * (28 + 3) + 2 * 5.
    EXPECT_EQ(panel->minimumWidth(), 289);
    EXPECT_EQ(panel->maximumWidth(), 289);
    panel->resize(1000, 500);
    panel->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    EXPECT_EQ(panel->width(), 289);
    // The column's sides are the style's horizontal layout spacing, top and bottom none.
    EXPECT_EQ(panel->layout()->contentsMargins(), QMargins(4, 0, 4, 0));
    EXPECT_EQ(panel->stack()->geometry(), QRect(4, 0, 281, 500));
}

TEST_F(PropertiesPanelStyleTest, PropertiesPanelTrailingActionsAreRightAlignedInReverseOrder)
{
    using Body = PropertiesContainerWidget::Body;
    PropertiesStackedWidget stack;
    TestView* view = stack.createPropertiesWidget<TestView>(Body::Scrolling, true);
    QAction lead1(QStringLiteral("L1")), lead2(QStringLiteral("L2"));
    QAction trail1(QStringLiteral("T1")), trail2(QStringLiteral("T2")),
        trail3(QStringLiteral("T3"));
    // Arguments reach the widget's constructor.
    EXPECT_NE(stack.containerOf(view)->headerWidget(), nullptr);
    EXPECT_TRUE(stack.containerOf(view)->toolBar()->actions().isEmpty());

    // The lists are read when the container is built, which then owns the view.
    auto* filled = new TestView(true);
    filled->addAction(&lead1, false);
    filled->addAction(&trail1, true);
    filled->addAction(&lead2, false);
    filled->addAction(&trail2, true);
    filled->addAction(&trail3, true);
    // All of them act as shortcuts of the widget.
    EXPECT_EQ(filled->actions(), (QList<QAction*>{&lead1, &trail1, &lead2, &trail2, &trail3}));
    EXPECT_EQ(filled->leadingActions(), (std::vector<QAction*>{&lead1, &lead2}));
    EXPECT_EQ(filled->trailingActions(), (std::vector<QAction*>{&trail1, &trail2, &trail3}));
    PropertiesContainerWidget container(filled, Body::Scrolling);
    QToolBar* toolBar = container.toolBar();
    EXPECT_EQ(toolBar->focusPolicy(), Qt::ClickFocus);
    const QList<QAction*> actions = toolBar->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0], &lead1);
    EXPECT_EQ(actions[1], &lead2);
    QWidget* spacer = toolBar->widgetForAction(actions[2]);
    ASSERT_NE(spacer, nullptr);
    EXPECT_EQ(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(spacer->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    EXPECT_EQ(actions.mid(3), (QList<QAction*>{&trail3, &trail2, &trail1}));

    container.resize(400, 300);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    QApplication::processEvents();
    const auto button = [&](QAction* action) { return toolBar->widgetForAction(action); };
    // The first trailing action sits at the right edge, inside the tool bar's margin.
    EXPECT_GT(button(&trail1)->geometry().right(), toolBar->width() - 16);
    EXPECT_LT(button(&trail2)->geometry().right(), button(&trail1)->geometry().left());
    EXPECT_LT(button(&trail3)->geometry().right(), button(&trail2)->geometry().left());
    EXPECT_LT(button(&lead2)->geometry().right(), button(&trail3)->geometry().left());
    EXPECT_LT(button(&lead1)->geometry().right(), button(&lead2)->geometry().left());
    EXPECT_GT(spacer->width(), 100);

    // A click on a trailing button triggers its action.
    int triggered = 0;
    QObject::connect(&trail2, &QAction::triggered, [&] { ++triggered; });
    QTest::mouseClick(button(&trail2), Qt::LeftButton);
    EXPECT_EQ(triggered, 1);

    // The header lies between the tool bar and the body, with the style's side margins.
    QWidget* header = container.headerWidget();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->objectName(), QStringLiteral("testHeader"));
    EXPECT_EQ(header->contentsMargins(), QMargins(7, 0, 9, 0));
    auto* layout = container.layout();
    ASSERT_EQ(layout->count(), 3);
    EXPECT_EQ(layout->itemAt(0)->widget(), toolBar);
    EXPECT_EQ(layout->itemAt(1)->widget(), header);
    EXPECT_EQ(layout->itemAt(2)->widget(), container.scrollArea());
    EXPECT_EQ(layout->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(layout->spacing(), 0);
    EXPECT_LE(toolBar->geometry().bottom(), header->geometry().top());
}

// How many actions a view lists on each side, and what its tool bar then holds ('L' a leading
// action, 'S' the spacer, 'T' a trailing action).
struct ToolBarCase
{
    int leading;
    int trailing;
    const char* shape;
};

TEST(PropertiesPanelToolBarTest, PropertiesPanelToolBarHasASpacerOnlyBeforeTrailingActions)
{
    using Body = PropertiesContainerWidget::Body;
    const std::vector<ToolBarCase> cases = {
        {0, 0, ""}, {1, 0, "L"}, {3, 0, "LLL"}, {0, 1, "ST"}, {0, 2, "STT"}, {2, 1, "LLST"},
    };
    for (const ToolBarCase& row : cases) {
        SCOPED_TRACE(row.shape);
        std::vector<std::unique_ptr<QAction>> owned;
        auto* view = new TestView;
        for (int i = 0; i < row.leading + row.trailing; ++i) {
            owned.push_back(std::make_unique<QAction>(QString::number(i)));
            view->addAction(owned.back().get(), i >= row.leading);
        }
        PropertiesContainerWidget container(view, Body::Direct);
        QString shape;
        for (QAction* action : container.toolBar()->actions()) {
            const auto own = std::find_if(owned.begin(), owned.end(),
                                          [action](const auto& o) { return o.get() == action; });
            if (own == owned.end())
                shape += QLatin1Char('S');
            else
                shape += own - owned.begin() < row.leading ? QLatin1Char('L') : QLatin1Char('T');
        }
        EXPECT_EQ(shape, QLatin1String(row.shape));
    }
}

// A view whose header would take any height it is given.
class ExpandingHeaderView : public TestView
{
public:
    std::unique_ptr<QWidget> createHeaderWidget() override
    {
        auto header = std::make_unique<QLabel>(QStringLiteral("header"));
        header->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        return header;
    }
};

TEST_F(PropertiesPanelStyleTest, PropertiesPanelBodyTakesTheFreeHeight)
{
    using Body = PropertiesContainerWidget::Body;
    for (const Body body : {Body::Scrolling, Body::Direct}) {
        SCOPED_TRACE(body == Body::Scrolling ? "scrolling" : "direct");
        auto* view = new ExpandingHeaderView;
        PropertiesContainerWidget container(view, body);
        auto* layout = qobject_cast<QBoxLayout*>(container.layout());
        ASSERT_NE(layout, nullptr);
        ASSERT_EQ(layout->count(), 3);
        EXPECT_EQ(layout->stretch(0), 0);
        EXPECT_EQ(layout->stretch(1), 0);
        EXPECT_EQ(layout->stretch(2), 1);

        container.resize(300, 600);
        container.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
        QWidget* header = container.headerWidget();
        ASSERT_NE(header, nullptr);
        // The header keeps its own height; the body below it takes the rest.
        EXPECT_EQ(header->height(), header->sizeHint().height());
        QWidget* bodyWidget = layout->itemAt(2)->widget();
        EXPECT_EQ(bodyWidget->geometry().bottom(), 599);
        EXPECT_EQ(bodyWidget->geometry().top(), header->geometry().bottom() + 1);
    }

    // The panel's stack takes the column's whole height.
    auto* column = qobject_cast<QBoxLayout*>(panel->layout());
    ASSERT_NE(column, nullptr);
    ASSERT_EQ(column->count(), 1);
    EXPECT_EQ(column->stretch(0), 1);
}

TEST_F(PropertiesPanelStyleTest, PropertiesPanelScrollingBodyScrollsVerticallyOnly)
{
    using Body = PropertiesContainerWidget::Body;
    auto* scrolledView = new TestView;
    TestView& scrolled = *scrolledView;
    PropertiesContainerWidget container(scrolledView, Body::Scrolling);
    SemiScrollArea* area = container.scrollArea();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->widget(), &scrolled);
    EXPECT_EQ(area->orientation(), Qt::Vertical);
    EXPECT_EQ(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(area->fillViewport());
    EXPECT_EQ(area->viewportMargins(), QMargins(7, 5, 9, 3));
    EXPECT_EQ(scrolled.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    EXPECT_EQ(container.layout()->count(), 2);

    container.resize(300, 400);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    // The widget fills the viewport, which leaves the margins free.
    EXPECT_EQ(area->viewport()->geometry().left(), 7);
    EXPECT_EQ(scrolled.width(), area->viewport()->width());

    auto* directView = new TestView;
    TestView& direct = *directView;
    direct.layout()->setContentsMargins(2, 2, 2, 2);
    PropertiesContainerWidget plain(directView, Body::Direct);
    EXPECT_EQ(plain.scrollArea(), nullptr);
    EXPECT_EQ(direct.parentWidget(), &plain);
    EXPECT_EQ(plain.layout()->itemAt(1)->widget(), &direct);
    // A directly placed widget keeps its own margins.
    EXPECT_EQ(direct.layout()->contentsMargins(), QMargins(2, 2, 2, 2));
}

} // namespace properties_panel_test
