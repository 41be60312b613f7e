// The object context menus, run through a replaced exec that reads the menu and picks entries,
// over property models whose actions carry the texts the real models give them.
#include "widgets/util/object_context_menus.h"

#include "widgets/engine_context_menu_host.h"
#include "widgets/object_context_menu_host.h"
#include "widgets/theme_resources.h"
#include "zelkor_core/zelkor_state.h"
#include "zelkor_widgets/abstract_property_model.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QStandardItemModel>
#include <QStateMachine>
#include <QTranslator>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

namespace {

using ModelKind = ObjectContextMenuHost::ModelKind;

// A property model that owns one action per id given and records the values set.
class ActionModel : public AbstractPropertyModel
{
public:
    explicit ActionModel(const std::map<int, const char*>& texts)
    {
        for (const auto& [id, text] : texts) {
            auto* action = new QAction(QString::fromUtf8(text), this);
            m_actions[id] = action;
        }
    }

    QAction* action(int actionId) const override
    {
        auto found = m_actions.find(actionId);
        return found == m_actions.end() ? nullptr : found->second;
    }
    Flags flags(int propertyId) const override
    {
        return propertyId == 9 ? spaceFlags : AbstractPropertyModel::flags(propertyId);
    }
    bool setValue(int propertyId, const QVariant& value) override
    {
        values.emplace_back(propertyId, value);
        return true;
    }

    Flags spaceFlags = Flags(3);
    std::vector<std::pair<int, QVariant>> values;

private:
    std::map<int, QAction*> m_actions;
};

class RecordingHost : public ObjectContextMenuHost
{
public:
    bool isStateActive(const QString& name) const override { return states.count(name) > 0; }
    AbstractPropertyModel* propertyModel(ModelKind kind) const override
    {
        auto found = models.find(kind);
        return found == models.end() ? nullptr : found->second.get();
    }
    QAbstractItemModel* fixtureSpaceModel() const override { return spaces; }
    void startScene(int sceneIndex) override { started.push_back(sceneIndex); }
    void editScene(Archive::ObjectId sceneId) override { edited.push_back(sceneId); }

    std::set<QString> states;
    std::map<ModelKind, std::unique_ptr<ActionModel>> models;
    QAbstractItemModel* spaces = nullptr;
    std::vector<int> started;
    std::vector<Archive::ObjectId> edited;
};

// The menu as text: entries by text, "|" for a separator, a submenu as its title with its
// entries in brackets, a disabled submenu marked with a leading "-".
QString describe(const QMenu& menu)
{
    QStringList parts;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator())
            parts << QStringLiteral("|");
        else if (const QMenu* sub = action->menu())
            parts << (sub->isEnabled() ? QString() : QStringLiteral("-")) + sub->title() +
                         QStringLiteral("[") + describe(*sub) + QStringLiteral("]");
        else
            parts << action->text();
    }
    return parts.join(QStringLiteral(","));
}

QAction* findEntry(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text && !action->menu())
            return action;
        if (const QMenu* sub = action->menu()) {
            if (QAction* found = findEntry(*sub, text))
                return found;
        }
    }
    return nullptr;
}

class ObjectContextMenusTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setContextMenuExec([this](QMenu& menu, const QPoint& pos) -> QAction* {
            ++runs;
            shown = describe(menu);
            position = pos;
            if (onRun)
                onRun(menu);
            QAction* chosen = pick.isEmpty() ? nullptr : findEntry(menu, pick);
            if (chosen)
                chosen->trigger();
            return chosen;
        });
        host.models[ModelKind::Fixture] = std::make_unique<ActionModel>(
            std::map<int, const char*>{{0, "Delete"},
                                       {1, "Clone"},
                                       {2, "Combine"},
                                       {3, "Create group from selection"},
                                       {4, "Remove from all groups"},
                                       {5, "Align left"},
                                       {6, "Align center (horizontally)"},
                                       {7, "Align right"},
                                       {8, "Align top"},
                                       {9, "Align center (vertically)"},
                                       {10, "Align bottom"},
                                       {11, "Align with this horizontally"},
                                       {12, "Align with this vertically"},
                                       {13, "Distribute horizontally"},
                                       {14, "Distribute vertically"},
                                       {15, "Reflect horizontally"},
                                       {16, "Reflect vertically"},
                                       {17, "Remove from canvas"},
                                       {18, "Edit effect order..."},
                                       {19, "Unpatch"},
                                       {20, "Edit..."}});
        host.models[ModelKind::Controller] =
            std::make_unique<ActionModel>(std::map<int, const char*>{{0, "Change controller..."},
                                                                     {2, "Upload project..."},
                                                                     {3, "Reload firmware..."},
                                                                     {4, "Configure controller..."},
                                                                     {5, "View log..."},
                                                                     {6, "View web interface"},
                                                                     {9, "Log in..."},
                                                                     {10, "Log out"}});
        host.models[ModelKind::Group] = std::make_unique<ActionModel>(std::map<int, const char*>{
            {0, "Delete"}, {1, "Select fixtures"}, {2, "Select shared fixtures only"}});
        host.models[ModelKind::MediaClip] =
            std::make_unique<ActionModel>(std::map<int, const char*>{{0, "Delete"}});
        host.models[ModelKind::Station] = std::make_unique<ActionModel>(
            std::map<int, const char*>{{0, "Edit interface..."}, {1, "Preview interface"}});
        host.models[ModelKind::RemoteDevice] =
            std::make_unique<ActionModel>(std::map<int, const char*>{{0, "Change device..."},
                                                                     {2, "Reload firmware..."},
                                                                     {3, "Configure device..."},
                                                                     {4, "Delete"}});
        host.models[ModelKind::Scene] =
            std::make_unique<ActionModel>(std::map<int, const char*>{{0, "Delete"}});
        host.models[ModelKind::Space] = std::make_unique<ActionModel>(std::map<int, const char*>{
            {0, "Enable space edits"}, {1, "Delete"}, {5, "Create empty group"}});
        for (auto [name, id] : {std::make_pair("Stage", 4), std::make_pair("Hall", 7)}) {
            auto* item = new QStandardItem(QString::fromLatin1(name));
            item->setData(id, Qt::UserRole + 1);
            spaceRows.appendRow(item);
        }
        host.spaces = &spaceRows;
        host.states = {QStringLiteral("Select")};
    }

    void TearDown() override { setContextMenuExec(nullptr); }

    ActionModel& model(ModelKind kind) { return *host.models.at(kind); }

    RecordingHost host;
    QStandardItemModel spaceRows;
    int runs = 0;
    QString shown;
    QPoint position;
    QString pick;
    std::function<void(QMenu&)> onRun;
};

const QPoint menuPosition(120, 80);

TEST_F(ObjectContextMenusTest, FixtureMenuFromThePlanHoldsEveryEntryInOrder)
{
    QVariant combineData, horizontalData, verticalData;
    onRun = [&](QMenu&) {
        combineData = model(ModelKind::Fixture).action(2)->data();
        horizontalData = model(ModelKind::Fixture).action(11)->data();
        verticalData = model(ModelKind::Fixture).action(12)->data();
    };
    showFixtureContextMenu(host, menuPosition, false, 42, 77);
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(position, menuPosition);
    EXPECT_EQ(shown.toStdString(),
              "Clone,Combine,Change space[Stage,Hall],|,"
              "Grouping[Create group from selection,Remove from all groups],|,"
              "Align[Align left,Align center (horizontally),Align right,Align top,"
              "Align center (vertically),Align bottom,|,Align with this horizontally,"
              "Align with this vertically,|,Distribute horizontally,Distribute vertically,|,"
              "Reflect horizontally,Reflect vertically],|,Remove from canvas,Unpatch,|,Delete");
    EXPECT_EQ(combineData.value<Archive::ObjectId>(), 42u);
    EXPECT_EQ(horizontalData.value<Archive::ObjectId>(), 77u);
    EXPECT_EQ(verticalData.value<Archive::ObjectId>(), 77u);
    for (int id : {2, 11, 12})
        EXPECT_FALSE(model(ModelKind::Fixture).action(id)->data().isValid()) << id;
}

TEST_F(ObjectContextMenusTest, FixtureMenuFromAListLeavesOutThePlanEntries)
{
    showFixtureContextMenu(host, menuPosition, true, 42, Archive::INVALID_OBJECT);
    ASSERT_EQ(runs, 1);
    EXPECT_EQ(shown.toStdString(),
              "Clone,|,Grouping[Create group from selection,Remove from all groups],|,Unpatch,|,"
              "Delete");
}

TEST_F(ObjectContextMenusTest, ChangeSpaceIsEnabledOnlyWithSpacesAndAnEditableSpaceProperty)
{
    struct Case
    {
        int flags;
        bool withRows;
        bool enabled;
    };
    const Case cases[] = {{3, true, true}, {1, true, true}, {2, true, false}, {3, false, false}};
    for (const Case& c : cases) {
        model(ModelKind::Fixture).spaceFlags = AbstractPropertyModel::Flags(c.flags);
        QStandardItemModel empty;
        host.spaces = c.withRows ? static_cast<QAbstractItemModel*>(&spaceRows) : &empty;
        bool enabled = !c.enabled;
        onRun = [&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->menu() && action->menu()->title() == QStringLiteral("Change space"))
                    enabled = action->menu()->isEnabled();
            }
        };
        showFixtureContextMenu(host, menuPosition, false, 1, 2);
        EXPECT_EQ(enabled, c.enabled) << c.flags << " " << c.withRows;
    }
}

TEST_F(ObjectContextMenusTest, ChoosingASpaceSetsTheFixturesSpaceProperty)
{
    QPixmap swatch(8, 8);
    swatch.fill(Qt::red);
    spaceRows.item(1)->setIcon(QIcon(swatch));
    QImage shownIcon;
    onRun = [&](QMenu& menu) {
        const QAction* hall = findEntry(menu, QStringLiteral("Hall"));
        shownIcon = hall->icon().pixmap(8).toImage();
        EXPECT_TRUE(hall->shortcut().isEmpty());
    };
    pick = QStringLiteral("Hall");
    showFixtureContextMenu(host, menuPosition, false, 42, 77);
    EXPECT_EQ(shownIcon, swatch.toImage());
    const auto& values = model(ModelKind::Fixture).values;
    ASSERT_EQ(values.size(), 1u);
    EXPECT_EQ(values[0].first, 9);
    EXPECT_EQ(values[0].second, QVariant(7));
}

TEST_F(ObjectContextMenusTest, ActionDataIsResetWhenTheMenuEndsInAnException)
{
    setContextMenuExec(
        [](QMenu&, const QPoint&) -> QAction* { throw std::runtime_error("menu failed"); });
    EXPECT_THROW(showFixtureContextMenu(host, menuPosition, false, 42, 77), std::runtime_error);
    for (int id : {2, 11, 12})
        EXPECT_FALSE(model(ModelKind::Fixture).action(id)->data().isValid()) << id;
}

TEST_F(ObjectContextMenusTest, SelectModeMenusHoldTheirModelsActionsInOrder)
{
    struct Case
    {
        void (*show)(ObjectContextMenuHost&, const QPoint&);
        const char* expected;
    };
    const Case cases[] = {
        {showControllerContextMenu,
         "Change controller...,|,Upload project...,Reload firmware...,Configure controller...,|,"
         "View log...,View web interface,|,Log in...,Log out"},
        {showGroupContextMenu, "Select fixtures,Select shared fixtures only,|,Delete"},
        {showItemContextMenu, "Edit interface...,|,Preview interface,|,Change device...,"
                              "Reload firmware...,Configure device...,|,Delete"},
        {showSpaceContextMenu, "Enable space edits,|,Create empty group,|,Delete"},
        {showMediaClipContextMenu, "Delete"},
    };
    for (const Case& c : cases) {
        runs = 0;
        host.states = {QStringLiteral("Select")};
        c.show(host, menuPosition);
        EXPECT_EQ(runs, 1) << c.expected;
        EXPECT_EQ(shown.toStdString(), c.expected);

        runs = 0;
        host.states = {QStringLiteral("EditScene"), QStringLiteral("ProjectSimulationActive")};
        c.show(host, menuPosition);
        EXPECT_EQ(runs, 0) << c.expected;
    }
    runs = 0;
    host.states = {QStringLiteral("EditScene")};
    showFixtureContextMenu(host, menuPosition, false, 1, 2);
    EXPECT_EQ(runs, 0);
}

TEST_F(ObjectContextMenusTest, AMediaClipMenuWithoutEntriesIsNotShown)
{
    host.models.erase(ModelKind::MediaClip);
    showMediaClipContextMenu(host, menuPosition);
    EXPECT_EQ(runs, 0);
}

TEST_F(ObjectContextMenusTest, SceneMenuFollowsTheStates)
{
    struct Case
    {
        std::set<QString> states;
        const char* expected; // null: not shown
    };
    const QString select = QStringLiteral("Select");
    const QString editScene = QStringLiteral("EditScene");
    const QString simulation = QStringLiteral("ProjectSimulationActive");
    const Case cases[] = {
        {{simulation}, "Activate,|"},
        {{select}, "Edit...,|,Delete"},
        {{editScene}, "Edit...,|"},
        {{simulation, select}, "Activate,|,Edit...,|,Delete"},
        {{}, nullptr},
        {{QStringLiteral("Arrange")}, nullptr},
    };
    for (const Case& c : cases) {
        runs = 0;
        shown.clear();
        host.states = c.states;
        showSceneContextMenu(host, menuPosition, 5);
        EXPECT_EQ(runs, c.expected ? 1 : 0);
        EXPECT_EQ(shown.toStdString(), c.expected ? c.expected : "");
    }
}

TEST_F(ObjectContextMenusTest, SceneEntriesStartAndEditTheScene)
{
    host.states = {QStringLiteral("ProjectSimulationActive"), QStringLiteral("Select")};
    pick = QStringLiteral("Activate");
    showSceneContextMenu(host, menuPosition, 5);
    EXPECT_EQ(host.started, (std::vector<int>{5}));
    pick = QStringLiteral("Edit...");
    showSceneContextMenu(host, menuPosition, 6);
    EXPECT_EQ(host.edited, (std::vector<Archive::ObjectId>{6}));
    EXPECT_EQ(host.started, (std::vector<int>{5}));
}

TEST_F(ObjectContextMenusTest, SceneEntriesCarryThePlayAndEditThemeIcons)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/dark"), QStringLiteral(":/")});
    host.states = {QStringLiteral("ProjectSimulationActive"), QStringLiteral("Select")};
    QImage play, edit;
    onRun = [&](QMenu& menu) {
        play = findEntry(menu, QStringLiteral("Activate"))->icon().pixmap(16).toImage();
        edit = findEntry(menu, QStringLiteral("Edit..."))->icon().pixmap(16).toImage();
    };
    showSceneContextMenu(host, menuPosition, 5);
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
    ASSERT_FALSE(play.isNull());
    EXPECT_EQ(play, QIcon(QStringLiteral(":/dark/icons/media_play.svg")).pixmap(16).toImage());
    EXPECT_EQ(edit, QIcon(QStringLiteral(":/dark/icons/edit.svg")).pixmap(16).toImage());
    EXPECT_NE(play, edit);
}

// Answers every text of the two menu contexts marked with its context, so a text translated
// in another context shows unmarked.
class ContextMarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        const QString name = QString::fromLatin1(context);
        if (name != QLatin1String("FixtureContextMenu") &&
            name != QLatin1String("SceneContextMenu"))
            return QString();
        return name + QLatin1Char(':') + QString::fromUtf8(sourceText);
    }
};

TEST_F(ObjectContextMenusTest, MenuTextsTranslateInTheirMenusContexts)
{
    ContextMarkingTranslator translator;
    QCoreApplication::installTranslator(&translator);
    host.models.clear();
    showFixtureContextMenu(host, menuPosition, false, 1, 2);
    const QString fixtureMenu = shown;
    host.states = {QStringLiteral("ProjectSimulationActive"), QStringLiteral("Select")};
    showSceneContextMenu(host, menuPosition, 5);
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(fixtureMenu.toStdString(),
              "-FixtureContextMenu:Change space[Stage,Hall],|,FixtureContextMenu:Grouping[],|,"
              "FixtureContextMenu:Align[|,|,|],|,|");
    EXPECT_EQ(shown.toStdString(), "SceneContextMenu:Activate,|,SceneContextMenu:Edit...,|");
}

TEST(EngineContextMenuHostTest, StatesAreFoundByObjectNameAndMustBeActive)
{
    QStateMachine machine;
    auto* select = new ZelkorState(QStringLiteral("Select"), &machine);
    new ZelkorState(QStringLiteral("EditScene"), &machine);
    machine.setInitialState(select);
    machine.start();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(EngineContextMenuHost::isStateActive(machine, QStringLiteral("Select")));
    EXPECT_FALSE(EngineContextMenuHost::isStateActive(machine, QStringLiteral("EditScene")));
    EXPECT_FALSE(EngineContextMenuHost::isStateActive(machine, QStringLiteral("Nowhere")));
}

} // namespace
