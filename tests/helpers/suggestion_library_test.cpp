// The suggestion library over a real engine and project database: the rows offered per GUI
// feature, the state of a row from its marks, the home page's order, the two project marks
// through the undo stack and back through the engine's change dispatch, the mark for all
// projects in the settings store, and a project without its onboarding state.
#include "project/project_folder_sandbox.h"
#include "support/settings_sandbox.h"
#include "support/suggestion_project.h"

#include "helpers/add_fixture_suggestion.h"
#include "helpers/add_scene_suggestion.h"
#include "helpers/add_space_suggestion.h"
#include "helpers/suggestion_engine_services.h"
#include "helpers/suggestion_library.h"
#include "helpers/suggestion_sort_model.h"

#include "appengine/engine_service_factories.h"
#include "appengine/gui_features_manager.h"
#include "appengine/tovik_app_engine.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/fixture.h"
#include "model/gui_features.h"
#include "model/onboarding_state.h"
#include "model/programming/scene.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_change_signal.h"
#include "archive/object_ptr.h"
#include "archive/object_transponder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

const QUuid addFixtureId(QStringLiteral("{6E33E16A-FBC7-4FA9-B50F-514FACD9C4F0}"));
const QUuid addSpaceId(QStringLiteral("{9B40399F-475F-4274-A120-0D1C12F40739}"));
const QUuid addSceneId(QStringLiteral("{43A1B26C-A128-483B-A7ED-911B59E360EB}"));
const QUuid addFixtureWalkthroughId(QStringLiteral("{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}"));
const QUuid addSpaceWalkthroughId(QStringLiteral("{146F029F-8EB6-4B64-8EA4-B993CE54C1AB}"));

constexpr int tagsFeature = 42;
constexpr int schedulingFeature = 43;

// Stands in for the walkthrough library: one row per walkthrough, its id under the id role,
// enabled while available.
QStandardItemModel* walkthroughDouble = nullptr;

QAbstractItemModel* walkthroughDoubleOf(TovikAppEngine&)
{
    return walkthroughDouble;
}

class SuggestionLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        clearDefaultSettings();
        QSettings().clear();
        walkthroughs = std::make_unique<QStandardItemModel>();
        for (const QUuid& id : {addFixtureWalkthroughId, addSpaceWalkthroughId}) {
            auto* item = new QStandardItem(id.toString());
            item->setData(id, Qt::UserRole + 1);
            walkthroughs->appendRow(item);
        }
        walkthroughDouble = walkthroughs.get();
        registerUndoEngineServices();
        registerSuggestionEngineServices(&walkthroughDoubleOf);
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        openProject();
    }

    void TearDown() override
    {
        closeProject();
        engine.reset();
        EngineServiceFactories::clearAll();
        walkthroughDouble = nullptr;
        walkthroughs.reset();
    }

    // A new default project database, as the engine's activation leaves it for the library:
    // the features read, then the library filled; its onboarding-state commits reach the
    // engine's change dispatch.
    void openProject(const std::function<void()>& beforeOpen = {})
    {
        project.open(*engine, flavour, beforeOpen);
    }

    void closeProject() { project.close(*engine); }

    void setFeatures(int tags, int scheduling)
    {
        GuiFeatures features;
        features.setState(tagsFeature, tags);
        features.setState(schedulingFeature, scheduling);
        engine->guiFeaturesManager().update(features);
    }

    void edit(const std::function<void()>& step)
    {
        Archive::EditTransaction transaction(dbId);
        step();
        transaction.commit();
    }

    template <class T> void addObject(Archive::ObjectPtr<T> object)
    {
        edit([&] {
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(getArrayIdForType<T>(), id, object, dbId);
        });
    }

    void addSpace() { addObject(Archive::ObjectPtr<Space>::create()); }
    // A new project made by the new-project helper holds one space; this database starts with
    // none, so the first space stands for that default one.
    void addDefaultSpace()
    {
        ASSERT_EQ(Archive::objectCount(getArrayIdForType<Space>(), dbId), 0u);
        addSpace();
    }

    void writeOnboardingState(const std::vector<QUuid>& ignored, const std::vector<QUuid>& done)
    {
        edit([&] {
            auto state = Archive::editObject<OnboardingState>(OnboardingState::singletonId, dbId);
            for (const QUuid& id : ignored)
                state->setIgnored(id, true);
            for (const QUuid& id : done)
                state->setCompleted(id, true);
        });
    }

    void removeOnboardingState()
    {
        edit([&] {
            const Archive::ArrayId array = getArrayIdForType<OnboardingState>();
            Archive::removeObject(
                array, Archive::findObject(array, OnboardingState::singletonId, dbId), dbId);
        });
    }

    Archive::ConstObjectPtr<OnboardingState> storedOnboardingState() const
    {
        return Archive::findObject<OnboardingState>(OnboardingState::singletonId, dbId);
    }

    SuggestionLibrary& library() const { return *engineSuggestionLibrary(*engine); }
    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }

    QStringList titles() const
    {
        QStringList result;
        for (int row = 0; row < library().rowCount(); ++row)
            result << library().index(row).data(Qt::DisplayRole).toString();
        return result;
    }

    int rowOf(const QUuid& id) const
    {
        for (int row = 0; row < library().rowCount(); ++row) {
            if (library().index(row).data(SuggestionLibrary::IdRole).toUuid() == id)
                return row;
        }
        return -1;
    }

    SuggestionState stateOf(const QUuid& id) const
    {
        return library()
            .index(rowOf(id))
            .data(SuggestionLibrary::StateRole)
            .value<SuggestionState>();
    }

    ProjectTest::TestFlavour flavour;
    std::unique_ptr<QStandardItemModel> walkthroughs;
    std::unique_ptr<TovikAppEngine> engine;
    SuggestionProject project;
    int& dbId = project.dbId;
};

TEST_F(SuggestionLibraryTest, SuggestionsWithTagsOffAndSchedulingOn)
{
    setFeatures(GuiFeatures::Disabled, GuiFeatures::Enabled);
    EXPECT_EQ(titles(), QStringList({"Add a fixture", "Patch a fixture", "Add a space",
                                     "Add a scene", "Schedule an event"}));
    EXPECT_EQ(library().index(4).data(SuggestionLibrary::DescriptionRole).toString(),
              QStringLiteral("Use the calendar to schedule scene activations."));
}

TEST_F(SuggestionLibraryTest, SuggestionsWithTagsOnAndSchedulingOff)
{
    setFeatures(GuiFeatures::Auto, GuiFeatures::Disabled);
    EXPECT_EQ(titles(), QStringList({"Add a fixture", "Patch a fixture", "Add a space",
                                     "Add a tag set", "Add a scene", "Tag a scene"}));
}

TEST_F(SuggestionLibraryTest, SuggestionListEmptyWithoutProject)
{
    closeProject();
    EXPECT_EQ(library().rowCount(), 0);
    QSignalSpy changes(&library(), &QAbstractItemModel::dataChanged);
    library().setIgnoredInAllProjects(addFixtureId, true);
    library().onSuggestionStateChanged();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_FALSE(QSettings().contains(SuggestionLibrary::ignoredSettingsKey(addFixtureId)));
}

TEST_F(SuggestionLibraryTest, SuggestionStateFromMarksAndCompleteness)
{
    struct Case
    {
        bool ignoredInAllProjects;
        bool ignoredInProject;
        bool complete;
        bool done;
        SuggestionState expected;
    };
    // Either ignore flag gives 3; complete or done gives 1; else 0.
    const Case cases[] = {
        {false, false, false, false, SuggestionState::Incomplete},
        {false, false, true, false, SuggestionState::Complete},
        {false, false, false, true, SuggestionState::Complete},
        {false, false, true, true, SuggestionState::Complete},
        {true, false, false, false, SuggestionState::Ignored},
        {false, true, false, false, SuggestionState::Ignored},
        {false, true, true, false, SuggestionState::Ignored},
        {true, true, true, true, SuggestionState::Ignored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.ignoredInAllProjects << c.ignoredInProject << c.complete << c.done);
        closeProject();
        QSettings().clear();
        openProject([&] {
            addDefaultSpace();
            if (c.complete)
                addSpace();
            std::vector<QUuid> ignored, done;
            if (c.ignoredInProject)
                ignored.push_back(addSpaceId);
            if (c.done)
                done.push_back(addSpaceId);
            writeOnboardingState(ignored, done);
        });
        library().setIgnoredInAllProjects(addSpaceId, c.ignoredInAllProjects);
        const QModelIndex row = library().index(rowOf(addSpaceId));
        EXPECT_EQ(row.data(SuggestionLibrary::StateRole).value<SuggestionState>(), c.expected);
        EXPECT_EQ(row.data(SuggestionLibrary::DoneRole).toBool(), c.done);
        EXPECT_EQ(row.data(SuggestionLibrary::IgnoredInProjectRole).toBool(), c.ignoredInProject);
        EXPECT_EQ(row.data(SuggestionLibrary::IgnoredInAllProjectsRole).toBool(),
                  c.ignoredInAllProjects);
    }
}

TEST_F(SuggestionLibraryTest, SuggestionRolesOutsideTheTableAreInvalid)
{
    EXPECT_FALSE(library().index(0).data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(library().index(0).data(SuggestionLibrary::WalkthroughIdRole + 1).isValid());
    EXPECT_FALSE(library().data(QModelIndex(), Qt::DisplayRole).isValid());
}

TEST_F(SuggestionLibraryTest, SuggestionSortKeepsLibraryOrderWithinAState)
{
    setFeatures(GuiFeatures::Disabled, GuiFeatures::Enabled);
    // Rows: fixture 0, patch 1, space 2, scene 3, schedule 4. Space complete, fixture ignored.
    addDefaultSpace();
    addSpace();
    library().setIgnoredInAllProjects(addFixtureId, true);
    SuggestionSortModel sorted(&library(), nullptr);
    QStringList order;
    for (int row = 0; row < sorted.rowCount(); ++row)
        order << sorted.index(row, 0).data().toString();
    EXPECT_EQ(order, QStringList({"Patch a fixture", "Add a scene", "Schedule an event",
                                  "Add a space", "Add a fixture"}));

    // Dynamic: unignoring moves the row back among the incomplete ones, in library order.
    library().setIgnoredInAllProjects(addFixtureId, false);
    order.clear();
    for (int row = 0; row < sorted.rowCount(); ++row)
        order << sorted.index(row, 0).data().toString();
    EXPECT_EQ(order, QStringList({"Add a fixture", "Patch a fixture", "Add a scene",
                                  "Schedule an event", "Add a space"}));

    // The source stays fixed.
    QStandardItemModel other;
    sorted.setSourceModel(&other);
    EXPECT_EQ(sorted.sourceModel(), &library());
}

TEST_F(SuggestionLibraryTest, SuggestionIgnoreInThisProjectTwicePushesOneCommandAndUndoReachesList)
{
    QUndoStack& stack = undoManager().projectStack();
    library().setIgnoredInProject(addSceneId, true);
    library().setIgnoredInProject(addSceneId, true);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0), QStringLiteral("Set Suggestion Ignored"));
    EXPECT_TRUE(storedOnboardingState()->isIgnored(addSceneId));
    EXPECT_EQ(stateOf(addSceneId), SuggestionState::Ignored);
    EXPECT_TRUE(
        library().index(rowOf(addSceneId)).data(SuggestionLibrary::IgnoredInProjectRole).toBool());

    QSignalSpy changes(&library(), &QAbstractItemModel::dataChanged);
    stack.undo();
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), library().rowCount() - 1);
    EXPECT_EQ(changes[0][2].value<QVector<int>>(),
              QVector<int>({Qt::DecorationRole, SuggestionLibrary::StateRole,
                            SuggestionLibrary::IgnoredInProjectRole, SuggestionLibrary::DoneRole}));
    EXPECT_FALSE(storedOnboardingState()->isIgnored(addSceneId));
    EXPECT_EQ(stateOf(addSceneId), SuggestionState::Incomplete);

    stack.redo();
    EXPECT_TRUE(storedOnboardingState()->isIgnored(addSceneId));
    EXPECT_EQ(stateOf(addSceneId), SuggestionState::Ignored);
}

TEST_F(SuggestionLibraryTest, SuggestionMarkedDoneIsCompleteAlthoughNotDone)
{
    QUndoStack& stack = undoManager().projectStack();
    library().setDone(addSceneId, true);
    library().setDone(addSceneId, true);
    ASSERT_EQ(stack.count(), 1);
    EXPECT_EQ(stack.text(0), QStringLiteral("Mark Suggestion As Done"));
    const QModelIndex row = library().index(rowOf(addSceneId));
    EXPECT_EQ(row.data(SuggestionLibrary::StateRole).value<SuggestionState>(),
              SuggestionState::Complete);
    EXPECT_TRUE(row.data(SuggestionLibrary::DoneRole).toBool());
    EXPECT_FALSE(library().suggestion(row.row())->isComplete());
    EXPECT_TRUE(storedOnboardingState()->isCompleted(addSceneId));
    stack.undo();
    EXPECT_FALSE(row.data(SuggestionLibrary::DoneRole).toBool());
    EXPECT_EQ(row.data(SuggestionLibrary::StateRole).value<SuggestionState>(),
              SuggestionState::Incomplete);
}

TEST_F(SuggestionLibraryTest, SuggestionIgnoreInAllProjectsPersistsAcrossProjects)
{
    QSignalSpy changes(&library(), &QAbstractItemModel::dataChanged);
    library().setIgnoredInAllProjects(addFixtureId, true);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][2].value<QVector<int>>(), QVector<int>({SuggestionLibrary::StateRole}));
    EXPECT_TRUE(QSettings()
                    .value(QStringLiteral("Suggestion/{6e33e16a-fbc7-4fa9-b50f-514facd9c4f0}/"
                                          "Ignored"))
                    .toBool());
    EXPECT_EQ(undoManager().projectStack().count(), 0);

    closeProject();
    openProject();
    EXPECT_EQ(stateOf(addFixtureId), SuggestionState::Ignored);
    EXPECT_TRUE(library()
                    .index(rowOf(addFixtureId))
                    .data(SuggestionLibrary::IgnoredInAllProjectsRole)
                    .toBool());

    // An id that no row has changes nothing.
    changes.clear();
    library().setIgnoredInAllProjects(QUuid::createUuid(), true);
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SuggestionLibraryTest, SuggestionWithoutOnboardingStateReadsEmptyAndCommandsCreateIt)
{
    closeProject();
    openProject([this] { removeOnboardingState(); });
    ASSERT_FALSE(storedOnboardingState());
    for (int row = 0; row < library().rowCount(); ++row) {
        EXPECT_FALSE(library().isIgnoredInProject(row));
        EXPECT_FALSE(library().isDone(row));
    }
    library().onSuggestionStateChanged();
    EXPECT_FALSE(library().isDone(0));

    library().setDone(addSceneId, true);
    ASSERT_TRUE(storedOnboardingState());
    EXPECT_TRUE(storedOnboardingState()->isCompleted(addSceneId));
    EXPECT_EQ(stateOf(addSceneId), SuggestionState::Complete);
    library().setIgnoredInProject(addFixtureId, true);
    EXPECT_TRUE(storedOnboardingState()->isIgnored(addFixtureId));
    EXPECT_EQ(stateOf(addFixtureId), SuggestionState::Ignored);
    undoManager().projectStack().undo();
    undoManager().projectStack().undo();
    EXPECT_EQ(stateOf(addSceneId), SuggestionState::Incomplete);
    EXPECT_EQ(stateOf(addFixtureId), SuggestionState::Incomplete);
}

TEST_F(SuggestionLibraryTest, SuggestionWalkthroughIdFollowsAvailability)
{
    const QModelIndex fixtureRow = library().index(rowOf(addFixtureId));
    EXPECT_EQ(fixtureRow.data(SuggestionLibrary::WalkthroughIdRole).toUuid(),
              addFixtureWalkthroughId);
    // The double does not know the scene walkthrough.
    EXPECT_TRUE(library()
                    .index(rowOf(addSceneId))
                    .data(SuggestionLibrary::WalkthroughIdRole)
                    .toUuid()
                    .isNull());

    QSignalSpy changes(&library(), &QAbstractItemModel::dataChanged);
    walkthroughs->item(0)->setEnabled(false);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(changes[0][1].toModelIndex().row(), library().rowCount() - 1);
    EXPECT_EQ(changes[0][2].value<QVector<int>>(),
              QVector<int>({SuggestionLibrary::WalkthroughIdRole}));
    EXPECT_TRUE(fixtureRow.data(SuggestionLibrary::WalkthroughIdRole).toUuid().isNull());
}

TEST_F(SuggestionLibraryTest, SuggestionFeatureChangeRebuildsTheList)
{
    setFeatures(GuiFeatures::Auto, GuiFeatures::Auto);
    ASSERT_EQ(library().rowCount(), 7);
    QSignalSpy resets(&library(), &QAbstractItemModel::modelReset);
    setFeatures(GuiFeatures::Disabled, GuiFeatures::Auto);
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(library().rowCount(), 5);
}

TEST_F(SuggestionLibraryTest, SuggestionSpaceCompleteFromTwoSpacesAnnouncedOnce)
{
    addDefaultSpace();
    const int row = rowOf(addSpaceId);
    EXPECT_EQ(stateOf(addSpaceId), SuggestionState::Incomplete);
    QSignalSpy completes(library().suggestion(row), &Suggestion::completeChanged);
    QSignalSpy changes(&library(), &QAbstractItemModel::dataChanged);
    addSpace();
    ASSERT_EQ(completes.count(), 1);
    EXPECT_TRUE(completes[0][0].toBool());
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex().row(), row);
    EXPECT_EQ(changes[0][2].value<QVector<int>>(), QVector<int>({SuggestionLibrary::StateRole}));
    EXPECT_EQ(stateOf(addSpaceId), SuggestionState::Complete);
    addSpace(); // a third: still complete, nothing announced
    EXPECT_EQ(completes.count(), 1);
}

TEST_F(SuggestionLibraryTest, SuggestionFixtureCountChangeAnnouncedEachTime)
{
    QSignalSpy completes(library().suggestion(rowOf(addFixtureId)), &Suggestion::completeChanged);
    addObject(Archive::ObjectPtr<Fixture>::create());
    addObject(Archive::ObjectPtr<Fixture>::create());
    ASSERT_EQ(completes.count(), 2);
    EXPECT_TRUE(completes[0][0].toBool());
    EXPECT_TRUE(completes[1][0].toBool());
    EXPECT_EQ(stateOf(addFixtureId), SuggestionState::Complete);
}

TEST_F(SuggestionLibraryTest, SuggestionSceneCountsStaticDynamicAndTimelineOnly)
{
    QSignalSpy completes(library().suggestion(rowOf(addSceneId)), &Suggestion::completeChanged);
    auto off = Archive::ObjectPtr<Scene>::create();
    off->setType(Scene::Off);
    Archive::ObjectId offId = Archive::INVALID_OBJECT;
    edit([&] { Archive::addObject(getArrayIdForType<Scene>(), offId, off, dbId); });
    EXPECT_EQ(completes.count(), 0);
    EXPECT_EQ(stateOf(addSceneId), SuggestionState::Incomplete);
    // Turning an existing scene into a Static one is a change, not an added scene.
    edit([&] { Archive::ObjectPtr<Scene>::edit(offId, dbId)->setType(Scene::Static); });
    EXPECT_EQ(completes.count(), 0);
    EXPECT_EQ(stateOf(addSceneId), SuggestionState::Incomplete);
    auto timeline = Archive::ObjectPtr<Scene>::create();
    timeline->setType(Scene::Timeline);
    addObject(timeline);
    ASSERT_EQ(completes.count(), 1);
    EXPECT_EQ(stateOf(addSceneId), SuggestionState::Complete);
}

TEST_F(SuggestionLibraryTest, SuggestionDecorationIsTheIgnoredIconForEitherIgnoreMark)
{
    QTemporaryDir theme;
    ASSERT_TRUE(QDir(theme.path()).mkpath(QStringLiteral("icons")));
    // The active variant is the only red one.
    const std::pair<const char*, const char*> files[] = {
        {"checkmark", "black"}, {"checkmark_active", "red"}, {"suggestion_ignored", "black"}};
    for (const auto& [name, colour] : files) {
        QFile file(theme.path() + QStringLiteral("/icons/%1.svg").arg(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" "
                                  "height=\"8\"><rect width=\"8\" height=\"8\" fill=\"%1\"/></svg>")
                       .arg(QLatin1String(colour))
                       .toUtf8());
    }
    const QStringList searchPaths = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {theme.path()});
    library().updateIcons();
    QDir::setSearchPaths(QStringLiteral("vlrn"), searchPaths);

    const QIcon complete = library().stateIcon(SuggestionState::Complete);
    const QIcon ignored = library().stateIcon(SuggestionState::Ignored);
    ASSERT_FALSE(complete.isNull());
    ASSERT_FALSE(ignored.isNull());
    EXPECT_NE(complete.cacheKey(), ignored.cacheKey());
    const QImage on = complete.pixmap(8, QIcon::Normal, QIcon::On).toImage();
    const QImage off = complete.pixmap(8, QIcon::Normal, QIcon::Off).toImage();
    ASSERT_FALSE(on.isNull());
    EXPECT_EQ(QColor(on.pixel(4, 4)), QColor(Qt::red));
    EXPECT_EQ(QColor(off.pixel(4, 4)), QColor(Qt::black));
    EXPECT_EQ(library().stateIcon(SuggestionState::Incomplete).cacheKey(), complete.cacheKey());
    EXPECT_EQ(library().stateIcon(static_cast<SuggestionState>(2)).cacheKey(), ignored.cacheKey());
    EXPECT_TRUE(library().stateIcon(static_cast<SuggestionState>(4)).isNull());

    const auto decorationOf = [this](const QUuid& id) {
        return library().index(rowOf(id)).data(Qt::DecorationRole).value<QIcon>().cacheKey();
    };
    // Complete and ignored in this project: ignored, sorted last, the ignored icon.
    addDefaultSpace();
    addSpace();
    library().setIgnoredInProject(addSpaceId, true);
    EXPECT_EQ(stateOf(addSpaceId), SuggestionState::Ignored);
    EXPECT_EQ(decorationOf(addSpaceId), ignored.cacheKey());
    SuggestionSortModel sorted(&library(), nullptr);
    EXPECT_EQ(sorted.index(sorted.rowCount() - 1, 0).data(SuggestionLibrary::IdRole).toUuid(),
              addSpaceId);
    // Ignored in all projects: the ignored icon too; marked done: the complete icon.
    library().setIgnoredInAllProjects(addFixtureId, true);
    EXPECT_EQ(decorationOf(addFixtureId), ignored.cacheKey());
    library().setDone(addSceneId, true);
    EXPECT_EQ(decorationOf(addSceneId), complete.cacheKey());
}

} // namespace
