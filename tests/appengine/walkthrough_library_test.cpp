// The walkthrough library and its sorted view: the eight walkthroughs in order with their ids
// and titles, the model's roles and flags, a walkthrough without availability, the announced
// row when availability changes, the sort order; the availabilities against a real project
// through the engine's activation and the mode machine; the start of a walkthrough by a posted
// event; and the shown-walkthrough store with its versioned key.
#include "engine_project_test.h"
#include "walkthrough_doubles.h"

#include "appengine/flush_queued_calls.h"
#include "appengine/space_painter_state.h"
#include "appengine/start_walkthrough_event.h"
#include "appengine/tovik_context_manager.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough/add_rectangular_space.h"
#include "appengine/walkthrough/catalogue_walkthrough.h"
#include "appengine/walkthrough/finish_space_painter.h"
#include "appengine/walkthrough/shown_walkthrough_store.h"
#include "appengine/walkthrough/walkthrough_engine_services.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_sort_filter_model.h"
#include "appengine/walkthrough_sequence_source.h"

#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/programming/scene.h"
#include "model/space.h"
#include "model/tag.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/zelkor_state.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using WalkthroughTest::PlainWalkthrough;
using WalkthroughTest::SwitchedAvailability;

const QUuid addFixtureId(QStringLiteral("{77AA0E0D-5E1F-4DE5-89FA-1EE2DB263B10}"));
const QUuid addSceneId(QStringLiteral("{DB6B7A89-1D48-4533-82EA-E20586F520DC}"));
const QUuid addSpaceId(QStringLiteral("{146F029F-8EB6-4B64-8EA4-B993CE54C1AB}"));
const QUuid addTagId(QStringLiteral("{BF616192-1D3C-48DF-A9AB-65EC83DE732B}"));
const QUuid guiTourId(QStringLiteral("{9D1F2A2D-F578-429B-8C94-90E72396DBF6}"));
const QUuid patchFixtureId(QStringLiteral("{6BB33B3E-13DC-4AB2-BE8A-475D75E75BC0}"));
const QUuid scheduleEventId(QStringLiteral("{6C036C85-071A-4B45-83F0-E13DB1FF9B9A}"));
const QUuid tagSceneId(QStringLiteral("{E35361A4-ECD3-41C7-911F-3EC449BA4193}"));

const QUuid libraryOrder[] = {addFixtureId, addSceneId,     addSpaceId,      addTagId,
                              guiTourId,    patchFixtureId, scheduleEventId, tagSceneId};

// ---- The library and its sorted view, without a project ----

class WalkthroughLibraryTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { useTemporarySettings(); }
    void TearDown() override { EngineServiceFactories::clearAll(); }

    // A library of plain walkthroughs: (title, availability; -1 for none).
    static std::unique_ptr<WalkthroughLibrary>
    plainLibrary(const std::vector<std::pair<QString, int>>& rows,
                 std::vector<SwitchedAvailability*>* switches = nullptr)
    {
        WalkthroughLibrary::Walkthroughs walkthroughs;
        for (const auto& [title, available] : rows) {
            std::unique_ptr<SwitchedAvailability> availability;
            if (available >= 0)
                availability = std::make_unique<SwitchedAvailability>(available == 1);
            if (switches)
                switches->push_back(availability.get());
            walkthroughs.push_back(std::make_unique<PlainWalkthrough>(QUuid::createUuid(), title,
                                                                      std::move(availability)));
        }
        return std::make_unique<WalkthroughLibrary>(std::move(walkthroughs));
    }

    static QStringList titles(const QAbstractItemModel& model)
    {
        QStringList result;
        for (int row = 0; row < model.rowCount(); ++row)
            result << model.index(row, 0).data().toString();
        return result;
    }
};

TEST_F(WalkthroughLibraryTest, WalkthroughLibraryListsTheEightInOrder)
{
    TovikAppEngine engine(nullptr, nullptr);
    WalkthroughLibrary library(engine);
    ASSERT_EQ(library.rowCount(), 8);
    EXPECT_EQ(int(WalkthroughLibrary::IdRole), 257);
    const QStringList expectedTitles{"Add a fixture",     "Add a scene", "Add a space",
                                     "Add a tag set",     "Tour the UI", "Patch a fixture",
                                     "Schedule an event", "Tag scenes"};
    EXPECT_EQ(titles(library), expectedTitles);
    for (int row = 0; row < 8; ++row) {
        const QModelIndex index = library.index(row, 0);
        EXPECT_EQ(index.data(257).value<QUuid>(), libraryOrder[row]) << row;
        EXPECT_FALSE(index.data(Qt::DecorationRole).isValid()) << row;
        EXPECT_FALSE(index.data(258).isValid()) << row;
    }
    EXPECT_EQ(library.rowCount(library.index(0, 0)), 0);
    EXPECT_FALSE(library.data(QModelIndex(), Qt::DisplayRole).isValid());
    EXPECT_EQ(library.flags(QModelIndex()), Qt::ItemNeverHasChildren);
    // The modes and step counts of the table.
    const int modes[] = {0, 0, 0, 0, 1, 0, 0, 0};
    const unsigned steps[] = {5, 4, 4, 5, 6, 2, 3, 4};
    for (int row = 0; row < 8; ++row) {
        const auto* walkthrough =
            dynamic_cast<const CatalogueWalkthrough*>(library.walkthroughs()[row].get());
        ASSERT_NE(walkthrough, nullptr) << row;
        EXPECT_EQ(walkthrough->entry().navigationMode, modes[row]) << row;
        EXPECT_EQ(walkthrough->entry().stepCount, steps[row]) << row;
    }
}

TEST_F(WalkthroughLibraryTest, WalkthroughsAreUnavailableWithoutAProject)
{
    TovikAppEngine engine(nullptr, nullptr);
    WalkthroughLibrary library(engine);
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(library.flags(library.index(row, 0)), Qt::ItemNeverHasChildren) << row;
        EXPECT_FALSE(library.isAvailable(libraryOrder[row])) << row;
        EXPECT_EQ(library.createSequence(libraryOrder[row]), nullptr) << row;
    }
    for (const QUuid& unknown : {QUuid(), QUuid::createUuid()}) {
        EXPECT_EQ(library.find(unknown), library.walkthroughs().end());
        EXPECT_FALSE(library.isAvailable(unknown));
        EXPECT_EQ(library.createSequence(unknown), nullptr);
    }
}

TEST_F(WalkthroughLibraryTest, WalkthroughWithoutAvailabilityIsAvailable)
{
    std::vector<SwitchedAvailability*> switches;
    auto library = plainLibrary({{"Free", -1}, {"Gated", 0}}, &switches);
    const QUuid free = library->index(0, 0).data(WalkthroughLibrary::IdRole).toUuid();
    const QUuid gated = library->index(1, 0).data(WalkthroughLibrary::IdRole).toUuid();
    EXPECT_TRUE(library->isAvailable(free));
    EXPECT_EQ(library->flags(library->index(0, 0)), Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    EXPECT_FALSE(library->isAvailable(gated));
    EXPECT_EQ(library->flags(library->index(1, 0)), Qt::ItemNeverHasChildren);

    QSignalSpy changes(library.get(), &QAbstractItemModel::dataChanged);
    switches[1]->set(true);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toModelIndex(), library->index(1, 0));
    EXPECT_EQ(changes[0][1].toModelIndex(), library->index(1, 0));
    EXPECT_TRUE(changes[0][2].value<QVector<int>>().isEmpty());
    EXPECT_TRUE(library->isAvailable(gated));
    EXPECT_TRUE(library->flags(library->index(1, 0)).testFlag(Qt::ItemIsEnabled));
}

TEST_F(WalkthroughLibraryTest, WalkthroughSortPutsAvailableFirstThenNaturalTitles)
{
    std::vector<SwitchedAvailability*> switches;
    auto library = plainLibrary(
        {{"Step 10", 1}, {"Closed 2", 0}, {"Step 2", 1}, {"Alpha", -1}, {"Closed 10", 0}},
        &switches);
    WalkthroughSortFilterModel sorted;
    sorted.setSourceModel(library.get());
    EXPECT_EQ(titles(sorted), QStringList({"Alpha", "Step 2", "Step 10", "Closed 2", "Closed 10"}));
    // Sorting follows availability as it changes.
    switches[1]->set(true);
    switches[0]->set(false);
    EXPECT_EQ(titles(sorted), QStringList({"Alpha", "Closed 2", "Step 2", "Closed 10", "Step 10"}));
}

// ---- The availabilities against a real project ----

class WalkthroughProjectTest : public EngineTest::EngineProjectTest
{
protected:
    void registerServices() override { registerWalkthroughEngineServices(); }

    WalkthroughLibrary& library() const { return *engineWalkthroughLibrary(*engine); }

    void settle() { flushQueuedCalls(&engine->stateMachine()); }
    void open()
    {
        activate();
        settle();
    }

    // The walkthroughs available now, in library order.
    std::vector<QUuid> available() const
    {
        std::vector<QUuid> ids;
        for (const QUuid& id : libraryOrder) {
            if (library().isAvailable(id))
                ids.push_back(id);
        }
        return ids;
    }

    template <class T> Archive::ObjectId add(Archive::ObjectPtr<T> object)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(project->databaseId());
        Archive::addObject(getArrayIdForType<T>(), id, object, project->databaseId());
        transaction.commit();
        return id;
    }
    template <class T> void remove(Archive::ObjectId id)
    {
        const int dbId = project->databaseId();
        Archive::EditTransaction transaction(dbId);
        const Archive::ArrayId array = getArrayIdForType<T>();
        Archive::removeObject(array, Archive::findObject(array, id, dbId), dbId);
        transaction.commit();
    }
    Archive::ObjectId addScene(std::uint8_t type)
    {
        auto scene = Archive::ObjectPtr<Scene>::create();
        scene->setType(type);
        return add(scene);
    }

    const std::vector<QUuid> selectOnly{addSceneId, addSpaceId, addTagId, guiTourId,
                                        scheduleEventId};
};

TEST_F(WalkthroughProjectTest, WalkthroughAvailabilityFollowsTheOpenProject)
{
    EXPECT_TRUE(available().empty());
    open();
    ASSERT_TRUE(engine->stateMachine().select()->active());
    const int dbId = project->databaseId();
    ASSERT_EQ(Archive::objectCount(getArrayIdForType<FixtureModel>(), dbId), 0u);
    ASSERT_EQ(Archive::objectCount(getArrayIdForType<FixtureInstance>(), dbId), 0u);
    ASSERT_EQ(Archive::objectCount(getArrayIdForType<Tag>(), dbId), 0u);
    EXPECT_EQ(available(), selectOnly);

    // Each project-content walkthrough turns available with its first object, and its row
    // is announced.
    QSignalSpy changes(&library(), &QAbstractItemModel::dataChanged);
    add(Archive::ObjectPtr<FixtureModel>::create());
    EXPECT_TRUE(library().isAvailable(addFixtureId));
    ASSERT_GE(changes.count(), 1);
    EXPECT_EQ(changes.last()[0].toModelIndex().row(), 0);
    EXPECT_TRUE(library().flags(library().index(0, 0)).testFlag(Qt::ItemIsEnabled));
    add(Archive::ObjectPtr<FixtureInstance>::create());
    EXPECT_TRUE(library().isAvailable(patchFixtureId));
    EXPECT_EQ(changes.last()[0].toModelIndex().row(), 5);
    deactivate();
    EXPECT_TRUE(available().empty());
}

TEST_F(WalkthroughProjectTest, WalkthroughTagScenesNeedsAUserSceneAndATag)
{
    open();
    struct Case
    {
        const char* name;
        std::function<void()> change;
        bool available;
    };
    Archive::ObjectId staticScene = Archive::INVALID_OBJECT;
    Archive::ObjectId tag = Archive::INVALID_OBJECT;
    const Case cases[] = {
        {"an Off scene does not count", [&] { addScene(Scene::Off); }, false},
        {"a tag alone", [&] { tag = add(Archive::ObjectPtr<Tag>::create()); }, false},
        {"a Static scene", [&] { staticScene = addScene(Scene::Static); }, true},
        {"the last counted scene deleted", [&] { remove<Scene>(staticScene); }, false},
        {"a Timeline scene", [&] { addScene(Scene::Timeline); }, true},
        {"the tag deleted", [&] { remove<Tag>(tag); }, false},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(library().isAvailable(tagSceneId), c.available) << c.name;
    }
}

TEST_F(WalkthroughProjectTest, WalkthroughsTurnUnavailableOutsideSelect)
{
    open();
    add(Archive::ObjectPtr<FixtureModel>::create());
    ASSERT_TRUE(library().isAvailable(addFixtureId));
    // The availabilities answer with the state's new value when it changes.
    auto* walkthrough = library().find(addSpaceId)->get();
    QSignalSpy answers(walkthrough, &Walkthrough::availabilityChanged);
    engine->stateMachine().postEvent(new ActivateScenePainterEvent);
    settle();
    ASSERT_FALSE(engine->stateMachine().select()->active());
    EXPECT_TRUE(available().empty());
    ASSERT_FALSE(answers.isEmpty());
    EXPECT_FALSE(answers.last()[0].toBool());
    engine->stateMachine().postEvent(new DeactivateScenePainterEvent);
    settle();
    ASSERT_FALSE(answers.isEmpty());
    EXPECT_TRUE(answers.last()[0].toBool());
    std::vector<QUuid> expected = selectOnly;
    expected.insert(expected.begin(), addFixtureId);
    EXPECT_EQ(available(), expected);
}

TEST_F(WalkthroughProjectTest, WalkthroughRectangularSpaceStepCompletesOnASpaceAndEndsOnFreeform)
{
    open();
    auto state = [this](QEvent* event) {
        engine->stateMachine().postEvent(event);
        settle();
    };
    state(new ActivateSpacePainterEvent);
    ASSERT_TRUE(engine->stateMachine().spacePainter()->active());
    // Another space existing before does not matter: the new one completes the step.
    add(Archive::ObjectPtr<Space>::create());
    {
        AddRectangularSpace step(*engine);
        QSignalSpy completed(&step, &WalkthroughStep::completed);
        QSignalSpy cancelled(&step, &WalkthroughStep::cancelled);
        EXPECT_EQ(step.title(), QStringLiteral("Click and drag to add a rectangular space."));
        add(Archive::ObjectPtr<Space>::create());
        EXPECT_EQ(completed.count(), 1);
        state(new ActivateFreeformSpacePainterEvent);
        EXPECT_EQ(cancelled.count(), 1);
    }
    {
        FinishSpacePainter finish(*engine);
        QSignalSpy completed(&finish, &WalkthroughStep::completed);
        state(new DeactivateSpacePainterEvent);
        EXPECT_FALSE(engine->stateMachine().spacePainter()->active());
        EXPECT_EQ(completed.count(), 1);
    }
}

// ---- Starting and the shown-walkthrough store ----

TEST_F(WalkthroughProjectTest, WalkthroughTourStepsWithTabAndEndsAfterTheSixthStep)
{
    open();
    QCoreApplication::sendPostedEvents(engine.get());
    ShownWalkthroughStore& seen = engine->shownWalkthroughs();
    seen.resetSeen();
    WalkthroughExecutor& executor = *engineWalkthroughExecutor(*engine);
    QCoreApplication::postEvent(engine.get(), new StartWalkthroughEvent(guiTourId));
    QCoreApplication::sendPostedEvents(engine.get());
    ASSERT_TRUE(executor.isRunning());
    EXPECT_TRUE(seen.isSeen(guiTourId));
    EXPECT_EQ(executor.sequence()->title(), QStringLiteral("Tour the UI"));
    EXPECT_EQ(executor.text(), QStringLiteral("Canvas"));
    EXPECT_EQ(executor.tipAnchor(), 0x0000);
    EXPECT_EQ(executor.targetAnchor(), 0x0000);

    QObject receiver;
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return executor.filterEvent(&receiver, &event);
    };
    EXPECT_TRUE(press(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(executor.sequence()->stepIndex(), 0u);
    const QStringList titles{"Browser", "Properties", "Tools", "Simulation",
                             "Walkthroughs and help"};
    for (const QString& title : titles) {
        EXPECT_TRUE(press(Qt::Key_Tab));
        EXPECT_EQ(executor.text(), title);
    }
    // The last step switched the context to home.
    EXPECT_EQ(engine->contextManager().context(), 0);
    EXPECT_TRUE(press(Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(executor.text(), QStringLiteral("Simulation"));
    press(Qt::Key_Tab);
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    executor.next();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(executor.isRunning());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WalkthroughProjectTest, WalkthroughTourIsNotStartedTwiceByOneStart)
{
    open();
    QCoreApplication::sendPostedEvents(engine.get());
    WalkthroughExecutor& executor = *engineWalkthroughExecutor(*engine);
    QCoreApplication::postEvent(engine.get(), new StartWalkthroughEvent(guiTourId));
    QCoreApplication::sendPostedEvents(engine.get());
    ASSERT_TRUE(executor.isRunning());
    executor.next();
    // A second start replaces the running tour with a fresh one at its first step.
    QCoreApplication::postEvent(engine.get(), new StartWalkthroughEvent(guiTourId));
    QCoreApplication::sendPostedEvents(engine.get());
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(executor.sequence()->stepIndex(), 0u);
    executor.finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(WalkthroughProjectTest, WalkthroughStartOfAnUnavailableWalkthroughIsDroppedWithoutSeenMark)
{
    open();
    QCoreApplication::sendPostedEvents(engine.get());
    // The new project started the tour by itself.
    WalkthroughExecutor& executor = *engineWalkthroughExecutor(*engine);
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(executor.sequence()->title(), QStringLiteral("Tour the UI"));
    executor.finish();
    ShownWalkthroughStore& seen = engine->shownWalkthroughs();
    seen.resetSeen();
    // Without a fixture type, a fixture instance, or a scene and a tag, these are unavailable.
    for (const QUuid& id :
         {addFixtureId, patchFixtureId, tagSceneId, QUuid(), QUuid::createUuid()}) {
        QCoreApplication::postEvent(engine.get(), new StartWalkthroughEvent(id));
        QCoreApplication::sendPostedEvents(engine.get());
        EXPECT_FALSE(seen.isSeen(id)) << id.toString().toStdString();
    }
    EXPECT_FALSE(engineWalkthroughExecutor(*engine)->isRunning());
    // Those that need only "Select" run each of their steps, with nothing of the window there.
    for (const QUuid& id : {addSceneId, addSpaceId, addTagId, scheduleEventId}) {
        QCoreApplication::postEvent(engine.get(), new StartWalkthroughEvent(id));
        QCoreApplication::sendPostedEvents(engine.get());
        EXPECT_TRUE(seen.isSeen(id)) << id.toString().toStdString();
        WalkthroughSequence* sequence = executor.sequence();
        ASSERT_NE(sequence, nullptr) << id.toString().toStdString();
        for (unsigned index = 0; index < sequence->stepCount(); ++index)
            EXPECT_NE(sequence->createStep(index), nullptr) << index;
        executor.finish();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WalkthroughProjectTest, WalkthroughTourStartsByItselfAgainAfterResetSeen)
{
    // Counts the start requests posted to the engine.
    struct StartCounter : QObject
    {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == StartWalkthroughEvent::eventType())
                ++posted;
            return false;
        }
        int posted = 0;
    };
    ShownWalkthroughStore& seen = engine->shownWalkthroughs();
    struct Case
    {
        const char* name;
        std::function<void()> before;
        int posted;
    };
    const Case cases[] = {
        {"seen", [&] { seen.markSeen(guiTourId); }, 0},
        {"a stale mark of an unknown walkthrough",
         [&] {
             seen.resetSeen();
             seen.markSeen(QUuid::createUuid());
         },
         1},
        {"after resetSeen",
         [&] {
             seen.markSeen(guiTourId);
             seen.resetSeen();
         },
         1},
    };
    for (const Case& c : cases) {
        c.before();
        StartCounter counter;
        engine->installEventFilter(&counter);
        activate();
        QCoreApplication::sendPostedEvents(engine.get());
        engine->removeEventFilter(&counter);
        EXPECT_EQ(counter.posted, c.posted) << c.name;
        deactivate();
    }
}

// A library whose one walkthrough has steps: the engine's start runs it on the real executor.
class RunnableLibrary : public EngineService, public WalkthroughSequenceSource
{
public:
    RunnableLibrary(TovikAppEngine& engine, QUuid id) : m_engine(engine), m_id(id) {}
    std::unique_ptr<AbstractWalkthroughSequence> createSequence(const QUuid& id) override
    {
        if (id != m_id)
            return nullptr;
        return std::make_unique<WalkthroughTest::ScriptedSequence>(
            m_engine, WalkthroughSequence::ActionDriven, 2);
    }

private:
    TovikAppEngine& m_engine;
    QUuid m_id;
};

TEST_F(WalkthroughLibraryTest, WalkthroughStartMarksSeenWhenItStartsOnTheExecutor)
{
    const QUuid runnable = QUuid::createUuid();
    registerWalkthroughEngineServices();
    EngineServiceFactories::set(17, [runnable](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<RunnableLibrary>(engine, runnable));
    });
    TovikAppEngine engine(nullptr, nullptr);
    WalkthroughExecutor& executor = *engineWalkthroughExecutor(engine);
    ShownWalkthroughStore& seen = engine.shownWalkthroughs();
    seen.resetSeen();
    auto post = [&engine](const QUuid& id) {
        QCoreApplication::postEvent(&engine, new StartWalkthroughEvent(id));
        QCoreApplication::sendPostedEvents(&engine);
    };
    // Unknown and null ids start nothing and mark nothing.
    for (const QUuid& id : {QUuid(), QUuid::createUuid()}) {
        post(id);
        EXPECT_FALSE(executor.isRunning());
        EXPECT_FALSE(seen.isSeen(id));
    }
    QSignalSpy finished(&executor, &WalkthroughExecutor::finished);
    post(runnable);
    ASSERT_TRUE(executor.isRunning());
    EXPECT_EQ(executor.sequence()->stepIndex(), 0u);
    EXPECT_TRUE(seen.isSeen(runnable));
    // A second start replaces the running walkthrough without finishing it.
    const QPointer<WalkthroughSequence> first = executor.sequence();
    post(runnable);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(executor.isRunning());
    EXPECT_EQ(finished.count(), 0);
    executor.finish();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class ShownWalkthroughStoreTest : public SettingsSandboxTest
{
protected:
    ShownWalkthroughStoreTest() : SettingsSandboxTest(QStringLiteral("WalkthroughTests")) {}

    std::unique_ptr<VersionedSettings> settings(const SoftwareVersion& version) const
    {
        return std::make_unique<VersionedSettings>(organisationName, application, version);
    }
};

TEST_F(ShownWalkthroughStoreTest, WalkthroughSeenMarkUnderTheVersionedKey)
{
    const QUuid id = guiTourId;
    auto current = settings(SoftwareVersion(2, 0, 3));
    ShownWalkthroughStore store(*current);
    EXPECT_EQ(ShownWalkthroughStore::seenKey(id),
              QStringLiteral("Walkthrough/{9d1f2a2d-f578-429b-8c94-90e72396dbf6}/Seen"));
    EXPECT_FALSE(store.isSeen(id));
    store.markSeen(id);
    EXPECT_TRUE(store.isSeen(id));
    current->settings().sync();
    raw->sync();
    EXPECT_TRUE(
        raw->value(QStringLiteral("2.0.3/Walkthrough/{9d1f2a2d-f578-429b-8c94-90e72396dbf6}/Seen"))
            .toBool());
    // A null id is neither marked nor seen.
    store.markSeen(QUuid());
    EXPECT_FALSE(store.isSeen(QUuid()));
    current->settings().sync();
    raw->sync();
    EXPECT_EQ(raw->allKeys().size(), 1);
}

TEST_F(ShownWalkthroughStoreTest, WalkthroughResetSeenRemovesTheMarksOfAllVersions)
{
    const QUuid other = QUuid::createUuid();
    {
        auto older = settings(SoftwareVersion(2, 0, 2));
        ShownWalkthroughStore store(*older);
        store.markSeen(guiTourId);
        store.markSeen(other);
        older->setValue(QStringLiteral("File/Kept"), 1);
        older->settings().sync();
    }
    auto current = settings(SoftwareVersion(2, 0, 3));
    ShownWalkthroughStore store(*current);
    // Marks of an older version are read.
    EXPECT_TRUE(store.isSeen(guiTourId));
    store.markSeen(addSpaceId);
    store.resetSeen();
    for (const QUuid& id : {guiTourId, other, addSpaceId})
        EXPECT_FALSE(store.isSeen(id)) << id.toString().toStdString();
    current->settings().sync();
    raw->sync();
    for (const QString& key : raw->allKeys())
        EXPECT_FALSE(key.contains(QStringLiteral("Walkthrough"))) << key.toStdString();
    EXPECT_EQ(current->value(QStringLiteral("File/Kept")).toInt(), 1);
}

} // namespace
