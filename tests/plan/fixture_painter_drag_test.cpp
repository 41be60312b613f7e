// The fixture painter's drags and the canvas, browser and patch policies on a real canvas: what
// each drag carries and that its end ends the policy, the starts refused for want of a
// selection, a fixture or a patch record, and each policy's pending action, texts and commit.
#include "fixture_painter_test.h"

#include "plan/fixture_instance_selection_mime_data.h"
#include "plan/from_browser_fixture_painter_policy.h"
#include "plan/from_canvas_fixture_painter_policy.h"
#include "plan/from_patch_fixture_painter_policy.h"

#include "commands/delete_fixtures_command.h"

#include "widgets/util/fixture_id_mime_data.h"
#include "widgets/util/patch_records_mime_data.h"

#include "appengine/move_fixtures_state.h"
#include "appengine/patch_record_lookup.h"

#include "operations/patch_operations.h"
#include "operations/universe_operations.h"
#include "output/patch_cache.h"

#include "model/object_display_names.h"
#include "model/patch_record_container.h"
#include "model/space.h"

#include "archive/object_iterator.h"

#include <QDrag>
#include <QUndoStack>

#include <map>

namespace TovikPlanSceneTest {

namespace {

class FakePatchRecords : public EngineService, public PatchRecordLookup
{
public:
    QObject* object() override { return nullptr; }
    std::int64_t fixtureOfRecord(std::uint32_t recordId) const override
    {
        const auto found = records.find(recordId);
        return found == records.end() ? -1 : std::int64_t(found->second);
    }
    std::map<std::uint32_t, Archive::ObjectId> records;
};

// What one drag run was given.
struct DragRun
{
    QStringList formats;
    Qt::DropActions actions;
    Qt::DropAction defaultAction = Qt::IgnoreAction;
};

// Read at run time: the format names of the drag data classes are statics of their own files.
QStringList knownFormatList()
{
    return {
        QStringLiteral("application/x-com-velorancontrols-tessaro-fixturetype"),
        QStringLiteral("application/x-com-velorancontrols-tessaro-fixtureselection"),
        QStringLiteral("application/x-com-velorancontrols-tessaro-fixtureinstanceselection"),
        FixtureIdMimeData::fixtureIdFormat,
        PatchRecordsMimeData::patchRecordsFormat,
    };
}

QStringList formatsOf(const QMimeData* data)
{
    QStringList formats;
    for (const QString& format : knownFormatList())
        if (data && data->hasFormat(format))
            formats << format;
    return formats;
}

} // namespace

class FixturePainterDragTest : public FixturePainterTest
{
protected:
    void registerServices() override
    {
        FixturePainterTest::registerServices();
        EngineServiceFactories::set(PatchRecordLookup::member, [this](TovikAppEngine&) {
            auto made = std::make_unique<FakePatchRecords>();
            patchRecords = made.get();
            return std::unique_ptr<EngineService>(std::move(made));
        });
    }

    // D: unplaced, of C's type; E: of C's type, placed in the root space. Space 1 is the Lobby.
    void addMore() override
    {
        fixtureD = numbered(QStringLiteral("D"), 4);
        fixtureE = numbered(QStringLiteral("E"), 5);
        setModelKey(fixtureD, 3, QStringLiteral("Strip"));
        setModelKey(fixtureE, 3, QStringLiteral("Strip"));
        instanceE = addInstance(fixtureE, 0, QPointF(700, 500));
        moreInstances.push_back(instanceE);
        Archive::ObjectPtr<Space>::edit(1)->setUserName(QStringLiteral("Lobby"));
    }

    void SetUp() override
    {
        FixturePainterTest::SetUp();
        // The patch cache follows the universes, as the application's watch makes it.
        auto universes = std::make_unique<Archive::ArrayTransponder>(30, 0);
        universes->callback = [this](const Archive::ArrayChangeSignal& signal) {
            engine->onUniversesChanged(signal);
        };
        transponders.push_back(std::move(universes));
        painter().setDragRunner(
            [this](QDrag& drag, Qt::DropActions actions, Qt::DropAction defaultAction) {
                runs.push_back({formatsOf(drag.mimeData()), actions, defaultAction});
                if (duringDrag)
                    duringDrag();
                return Qt::IgnoreAction;
            });
    }

    void selectInstances(std::initializer_list<Archive::ObjectId> ids)
    {
        bitvector bits(4000);
        for (const Archive::ObjectId id : ids)
            bits.set(id);
        selection().selectFixtureInstances(bits, 5);
    }
    FromCanvasFixturePainterPolicy* canvasPolicy()
    {
        return dynamic_cast<FromCanvasFixturePainterPolicy*>(painter().policy());
    }
    FromPatchFixturePainterPolicy* patchPolicy()
    {
        return dynamic_cast<FromPatchFixturePainterPolicy*>(painter().policy());
    }
    QPointF originOf(Archive::ObjectId instanceId)
    {
        return scene().fixtureItem(instanceId)->scenePos();
    }
    bool movingState() { return engine->stateMachine().moveFixtures()->active(); }
    double itemOpacity(Archive::ObjectId instanceId)
    {
        return scene().fixtureItem(instanceId)->opacity();
    }

    // The deletion the fixture context panel pushes, committed at once.
    bool deleteFixture(Archive::ObjectId fixtureId)
    {
        bitvector ids(2000);
        ids.set(fixtureId);
        auto command = std::make_unique<DeleteFixturesCommand>(ids, *engine);
        const bool pushed = engineUndoManager(*engine)->push(command);
        QCoreApplication::processEvents();
        engine->afterArchiveEdit();
        return pushed;
    }

    // Patches the fixture's element at the address of a new DMX universe.
    void patchAt(Archive::ObjectId fixtureId, std::uint16_t address)
    {
        edit([&] {
            const std::uint32_t universeId =
                PendaxOperations::createUniverse(0, {OutputDriverType::Dmx, 0});
            PatchRecordContainer records;
            records.addFixturePatch(fixtureId, 0, universeId, address);
            TimelineBuilder::OperationsMap rebuilds;
            PendaxOperations::patchFixtures(records, nullptr, rebuilds);
        });
        ASSERT_TRUE(PatchCache::instance()->hasRecords(fixtureId));
    }

    // The instance at the position in the space, if any.
    static Archive::ConstObjectPtr<FixtureInstance> instanceLocatedAt(std::uint32_t spaceId,
                                                                      const QPointF& position)
    {
        for (Archive::ObjectIterator<FixtureInstance> it; it.next();)
            if (it.get()->getSpaceId() == spaceId && it.get()->getPosition() == position)
                return it.get();
        return {};
    }

    // Every instance's fixture, space and position, and every fixture's patch.
    static std::vector<std::string> planState()
    {
        std::vector<std::string> state;
        for (Archive::ObjectIterator<FixtureInstance> it; it.next();) {
            const FixtureInstance& instance = *it.get();
            state.push_back(QStringLiteral("instance %1: fixture %2 in %3 at %4, %5")
                                .arg(it.id())
                                .arg(instance.getFixtureId())
                                .arg(instance.getSpaceId())
                                .arg(instance.getPosition().x())
                                .arg(instance.getPosition().y())
                                .toStdString());
        }
        for (Archive::ObjectIterator<Fixture> it; it.next();)
            state.push_back(QStringLiteral("fixture %1: %2 patch records")
                                .arg(it.id())
                                .arg(PatchCache::instance()->recordsOfFixture(it.id()).size())
                                .toStdString());
        return state;
    }

    FakePatchRecords* patchRecords = nullptr;
    std::vector<DragRun> runs;
    std::function<void()> duringDrag;
    Archive::ObjectId fixtureD = 0, fixtureE = 0, instanceE = 0;
};

TEST_F(FixturePainterDragTest, DragDataAnswersItsOwnFormatsOnly)
{
    const QStringList knownFormats = knownFormatList();
    const FixtureSelectionMimeData fixtures;
    const FixtureInstanceSelectionMimeData instances;
    EXPECT_EQ(formatsOf(&fixtures), QStringList{knownFormats[1]});
    EXPECT_EQ(formatsOf(&instances), (QStringList{knownFormats[1], knownFormats[2]}));
    EXPECT_FALSE(instances.hasFormat(QStringLiteral("text/plain")));
}

TEST_F(FixturePainterDragTest, StartsWithoutTheirObjectsStartNothing)
{
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    QObject source;
    selection().clearSelection(Archive::INVALID_OBJECT);
    painter().startDragFromBrowser(&source);
    painter().startDragFromCanvas(QPointF(400, 120), &source);
    painter().moveDrag(QPointF(400, 120), &source);
    painter().startDragFromPatch(Archive::ObjectId(1999), &source);
    painter().startFromPatch(Archive::ObjectId(1999));
    painter().startClone(Archive::ObjectId(3999));
    painter().startDragFromPatchRecords(7, 0, &source);
    patchRecords->records[7] = Archive::ObjectId(1999);
    painter().startDragFromPatchRecords(7, 0, &source);
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_TRUE(runs.empty());
}

TEST_F(FixturePainterDragTest, EveryPlainDragEndsItsPolicyWhenTheRunnerReturns)
{
    struct Case
    {
        const char* name;
        std::function<void(QObject*)> start;
        QStringList formats;
        Qt::DropActions actions;
        Qt::DropAction defaultAction;
        const char* title;
        bool moving;
    };
    patchRecords->records[7] = fixtureB;
    const QStringList knownFormats = knownFormatList();
    const Case cases[] = {
        {"browser",
         [this](QObject* source) {
             selection().selectFixture(fixtureA, 5);
             painter().startDragFromBrowser(source);
         },
         {knownFormats[1]},
         Qt::CopyAction,
         Qt::CopyAction,
         "Patching fixtures",
         false},
        {"canvas",
         [this](QObject* source) {
             selectInstances({instanceA});
             painter().moveDrag(originOf(instanceA), source);
         },
         {knownFormats[1], knownFormats[2]},
         Qt::CopyAction | Qt::MoveAction,
         Qt::MoveAction,
         "Move fixtures",
         true},
        {"patch",
         [this](QObject* source) { painter().startDragFromPatch(fixtureB, source); },
         {knownFormats[0], knownFormats[3]},
         Qt::CopyAction,
         Qt::CopyAction,
         "Adding B",
         false},
        {"patch records",
         [this](QObject* source) { painter().startDragFromPatchRecords(7, 2, source); },
         {knownFormats[0], knownFormats[3], knownFormats[4]},
         Qt::CopyAction | Qt::MoveAction,
         Qt::MoveAction,
         "Adding B",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runs.clear();
        QString titleDuringDrag;
        bool movingDuringDrag = false;
        duringDrag = [&] {
            titleDuringDrag = title();
            flush();
            movingDuringDrag = movingState();
        };
        QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
        QObject source;
        c.start(&source);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].formats, c.formats);
        EXPECT_EQ(runs[0].actions, c.actions);
        EXPECT_EQ(runs[0].defaultAction, c.defaultAction);
        EXPECT_EQ(titleDuringDrag, QString::fromLatin1(c.title));
        EXPECT_EQ(movingDuringDrag, c.moving);
        EXPECT_EQ(painter().policy(), nullptr);
        EXPECT_EQ(changes.count(), 2);
        flush();
        EXPECT_FALSE(painterStateActive());
        EXPECT_FALSE(movingState());
    }
}

TEST_F(FixturePainterDragTest, DraggingASelectedFixtureOnTheCanvasStartsTheCanvasDrag)
{
    QString titleDuringDrag;
    duringDrag = [&] {
        flush();
        titleDuringDrag = title();
    };
    const QPointF at = instanceAt(instanceB);
    click(at);
    ASSERT_EQ(selectedIds(4), std::vector<Archive::ObjectId>{instanceB});
    press(at);
    moveTo(at + QPointF(40, 0));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].formats, (QStringList{knownFormatList()[1], knownFormatList()[2]}));
    EXPECT_EQ(titleDuringDrag, QStringLiteral("Move fixtures"));
    EXPECT_EQ(painter().policy(), nullptr);
    flush();
    EXPECT_FALSE(movingState());
}

TEST_F(FixturePainterDragTest, DeletingThePatchDraggedFixtureEndsThePolicyAtOnce)
{
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    bool endedInDrag = false;
    duringDrag = [&] {
        ASSERT_TRUE(deleteFixture(fixtureA));
        EXPECT_NE(painter().policy(), nullptr) << "another fixture went";
        ASSERT_TRUE(deleteFixture(fixtureB));
        endedInDrag = painter().policy() == nullptr && changes.count() == 2;
    };
    QObject source;
    painter().startDragFromPatch(fixtureB, &source);
    EXPECT_FALSE(Archive::findObject<Fixture>(fixtureB));
    EXPECT_TRUE(endedInDrag);
    EXPECT_EQ(changes.count(), 2) << "the end of the drag ends nothing more";
}

TEST_F(FixturePainterDragTest, ADragSourceDestroyedDuringTheDragEndsThePolicyOnce)
{
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    auto* source = new QObject;
    duringDrag = [&] { delete source; };
    painter().startDragFromPatch(fixtureB, source);
    QCoreApplication::processEvents();
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(FixturePainterDragTest, AGestureStartedAnewDuringADragOutlivesTheDrag)
{
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    duringDrag = [this] {
        painter().finish();
        painter().startFromPatch(fixtureB);
    };
    QObject source;
    painter().startDragFromPatch(fixtureB, &source);
    EXPECT_NE(patchPolicy(), nullptr);
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(FixturePainterDragTest, TheBrowserPolicyCarriesTheSelectedFixturesToThePatch)
{
    selection().selectFixture(fixtureB, 5);
    selection().selectFixture(fixtureA, 1);
    painter().startFromBrowser();
    EXPECT_EQ(title(), QStringLiteral("Patching fixtures"));
    EXPECT_EQ(tip(), QStringLiteral("Drop on the patch to set their addresses. Press Escape to "
                                    "cancel."));
    ASSERT_NE(painter().fixtureIds(), nullptr);
    EXPECT_EQ(*painter().fixtureIds(), (std::vector<Archive::ObjectId>{fixtureB, fixtureA}));
    painter().trackPointer(QPointF(1e12, 1e12), Qt::NoModifier);
    EXPECT_EQ(painter().pendingDropAction(), 1);
    EXPECT_TRUE(painter().canPatchTo(1));
    EXPECT_FALSE(painter().canPatchTo(512));
    painter().onFixturesRemoved({fixtureC});
    EXPECT_NE(painter().policy(), nullptr);
    painter().onFixturesRemoved({fixtureA});
    EXPECT_EQ(painter().policy(), nullptr);
}

TEST_F(FixturePainterDragTest, DraggingTwoInstancesMovesOrCopiesThemInTheirSpace)
{
    // A's second instance lies in the root space, so not every selected fixture is dragged by
    // A and B alone: the drop stays in space 1.
    selectInstances({instanceA, instanceB});
    const QPointF press = originOf(instanceA);
    painter().startFromCanvas(press);
    flush();
    ASSERT_NE(canvasPolicy(), nullptr);
    EXPECT_TRUE(movingState());
    EXPECT_EQ(canvasPolicy()->commonSpaceId(), 1);
    ASSERT_EQ(canvasPolicy()->previewEntries().size(), 2u);

    const QPointF by(-20, 10);
    painter().trackPointer(press + by, Qt::ShiftModifier);
    EXPECT_EQ(canvasPolicy()->action(), FromCanvasFixturePainterPolicy::Move);
    EXPECT_EQ(painter().pendingDropAction(), 2);
    EXPECT_EQ(title(), QStringLiteral("Move fixtures"));
    EXPECT_EQ(tip(), QStringLiteral("Hold Option to create a copy. Drop on patch to set the "
                                    "address. Press Escape to cancel."));
    EXPECT_EQ(itemOpacity(instanceA), 0.25);
    EXPECT_EQ(itemOpacity(instanceB), 0.25);
    EXPECT_EQ(canvasPolicy()->previewEntries()[1].item->pos(), originOf(instanceB) + by);

    painter().trackPointer(press + by, Qt::ShiftModifier | Qt::AltModifier);
    EXPECT_EQ(title(), QStringLiteral("Copy fixtures"));
    EXPECT_EQ(tip(), QString());
    EXPECT_EQ(painter().pendingDropAction(), 1);
    EXPECT_EQ(itemOpacity(instanceA), 1.0);

    // B's ghost beyond space 1's right edge, the pointer still inside.
    painter().trackPointer(press + QPointF(50, 0), Qt::ShiftModifier);
    EXPECT_EQ(canvasPolicy()->targetSpaceId(), -1);
    EXPECT_EQ(painter().pendingDropAction(), 0);
    EXPECT_EQ(title(), QStringLiteral("Move fixtures"));

    painter().trackPointer(QPointF(1e12, -1e12), Qt::NoModifier);
    EXPECT_FALSE(canvasPolicy()->previewEntries()[0].item->isVisible());
    EXPECT_EQ(painter().pendingDropAction(), 0);

    painter().trackPointer(press + by, Qt::ShiftModifier);
    const QPointF before = originOf(instanceB);
    painter().commit();
    EXPECT_EQ(originOf(instanceB), before + by);
    painter().finish();
    EXPECT_EQ(itemOpacity(instanceA), 1.0) << "the end restores the items";
    flush();
    EXPECT_FALSE(movingState());
    engineUndoManager(*engine)->activeStack()->undo();
    EXPECT_EQ(originOf(instanceB), before);
}

TEST_F(FixturePainterDragTest, CanvasDropsGiveTheirDropActions)
{
    struct Case
    {
        const char* name;
        Archive::ObjectId dragged;
        std::function<QPointF()> to;
        Qt::KeyboardModifiers modifiers;
        FromCanvasFixturePainterPolicy::Action action;
        int dropAction;
        QString title;
    };
    const QString lobbyTitle = QStringLiteral("Reparent fixtures in %1").arg(spaceDisplayName(2));
    const Case cases[] = {
        {"onto another instance of the space", instanceB, [this] { return instanceAt(instanceA); },
         Qt::NoModifier, FromCanvasFixturePainterPolicy::Replace, 1,
         QStringLiteral("Replace fixture")},
        {"onto an instance of another space", instanceB, [this] { return instanceAt(instanceC); },
         Qt::ShiftModifier, FromCanvasFixturePainterPolicy::Reparent, 2,
         QStringLiteral("Reparent fixtures in Project Space")},
        {"copy", instanceB, [this] { return inSpace1; }, Qt::ShiftModifier | Qt::AltModifier,
         FromCanvasFixturePainterPolicy::Copy, 1, QStringLiteral("Copy fixtures")},
        {"into space 2", instanceB, [] { return QPointF(170, 170); }, Qt::ShiftModifier,
         FromCanvasFixturePainterPolicy::Reparent, 2, lobbyTitle},
        {"within space 1", instanceB, [this] { return inSpace1; }, Qt::ShiftModifier,
         FromCanvasFixturePainterPolicy::Move, 2, QStringLiteral("Move fixtures")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectInstances({c.dragged});
        painter().startFromCanvas(originOf(c.dragged));
        painter().trackPointer(c.to(), c.modifiers);
        EXPECT_EQ(canvasPolicy()->action(), c.action);
        EXPECT_EQ(canvasPolicy()->targetInstanceId() >= 0,
                  c.action == FromCanvasFixturePainterPolicy::Replace);
        EXPECT_EQ(painter().pendingDropAction(), c.dropAction);
        EXPECT_EQ(title(), c.title);
        painter().finish();
    }
}

TEST_F(FixturePainterDragTest, TheReparentTitleNamesTheSpaceUnderThePointer)
{
    const QString intoSpace2 = QStringLiteral("Reparent fixtures in %1").arg(spaceDisplayName(2));
    selectInstances({instanceB});
    painter().startFromCanvas(originOf(instanceB));
    painter().trackPointer(QPointF(170, 170), Qt::ShiftModifier);
    EXPECT_EQ(title(), intoSpace2);
    painter().trackPointer(inRoot, Qt::ShiftModifier);
    ASSERT_EQ(canvasPolicy()->action(), FromCanvasFixturePainterPolicy::Reparent);
    EXPECT_EQ(title(), QStringLiteral("Reparent fixtures in Project Space"));
    painter().trackPointer(QPointF(170, 170), Qt::ShiftModifier);
    EXPECT_EQ(title(), intoSpace2);
}

TEST_F(FixturePainterDragTest, EachDropIsOneUndoStepThatUndoTakesBack)
{
    struct Case
    {
        const char* name;
        // Starts the policy and brings the pointer to the drop.
        std::function<void()> drag;
        std::function<bool()> dropped;
    };
    patchAt(fixtureD, 7);
    const std::size_t instances = Archive::objectCount(4);
    const Case cases[] = {
        {"copy",
         [this] {
             selectInstances({instanceB});
             painter().startFromCanvas(originOf(instanceB));
             painter().trackPointer(inSpace1, Qt::ShiftModifier | Qt::AltModifier);
         },
         // A new fixture of B's model, its instance moved by the drag as B's would be.
         [&] {
             const auto copy = instanceLocatedAt(1, QPointF(350, 150));
             const auto fixture = copy ? Archive::findObject<Fixture>(copy->getFixtureId())
                                       : Archive::ConstObjectPtr<Fixture>();
             return Archive::objectCount(4) == instances + 1 && fixture &&
                    copy->getFixtureId() != fixtureB &&
                    fixture->fixtureModelId() ==
                        Archive::findObject<Fixture>(fixtureB)->fixtureModelId();
         }},
        {"reparent",
         [this] {
             selectInstances({instanceB});
             painter().startFromCanvas(originOf(instanceB));
             painter().trackPointer(QPointF(170, 170), Qt::ShiftModifier);
         },
         [this] { return Archive::findObject<FixtureInstance>(instanceB)->getSpaceId() == 2; }},
        {"set address",
         [this] {
             painter().startFromPatch(fixtureD);
             painter().trackPointer(instanceAt(instanceC), Qt::NoModifier);
         },
         [this] {
             return !Archive::findObject<Fixture>(fixtureD) &&
                    PatchCache::instance()->hasRecords(fixtureC);
         }},
    };
    QUndoStack& stack = *engineUndoManager(*engine)->activeStack();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> before = planState();
        const int steps = stack.index();
        c.drag();
        ASSERT_NE(painter().pendingDropAction(), 0);
        painter().commit();
        painter().finish();
        EXPECT_EQ(stack.index(), steps + 1);
        EXPECT_TRUE(c.dropped()) << ::testing::PrintToString(planState());
        stack.undo();
        EXPECT_EQ(planState(), before);
    }
}

TEST_F(FixturePainterDragTest, ReplacingAnInstanceMakesItAnInstanceOfTheDraggedFixture)
{
    selectInstances({instanceB});
    painter().startFromCanvas(originOf(instanceB));
    painter().trackPointer(instanceAt(instanceA), Qt::NoModifier);
    EXPECT_EQ(*painter().anchor(), originOf(instanceA));
    painter().commit();
    EXPECT_EQ(Archive::findObject<FixtureInstance>(instanceA)->getFixtureId(), fixtureB);
}

TEST_F(FixturePainterDragTest, AFixtureFromThePatchClonesOnlyIntoItsSpace)
{
    painter().startFromPatch(fixtureB);
    ASSERT_NE(patchPolicy(), nullptr);
    EXPECT_EQ(patchPolicy()->homeSpaceId(), 1);
    EXPECT_EQ(title(), QStringLiteral("Adding B"));
    EXPECT_EQ(tip(), QStringLiteral("Drop in Lobby to create a clone. Press Escape to cancel."));

    painter().trackPointer(inRoot, Qt::NoModifier);
    EXPECT_EQ(painter().pendingDropAction(), 0);
    painter().trackPointer(instanceAt(instanceC), Qt::NoModifier);
    EXPECT_EQ(patchPolicy()->targetInstanceId(), -1) << "an instance outside the home space";

    painter().trackPointer(inSpace1, Qt::NoModifier);
    EXPECT_EQ(patchPolicy()->action(), FromPatchFixturePainterPolicy::Add);
    EXPECT_EQ(title(), QStringLiteral("Add clone of B to Lobby."));
    EXPECT_EQ(painter().pendingDropAction(), 1);
    // (350.5, 150.4) in the Lobby, which lies at (100, 100).
    painter().trackPointer(inSpace1 + QPointF(0.5, 0.4), Qt::ShiftModifier);
    painter().commit();
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(fixtureB), 2u);
    const auto clone = Archive::findObject<FixtureInstance>(otherInstanceOf(fixtureB, instanceB));
    ASSERT_TRUE(clone);
    EXPECT_EQ(clone->getSpaceId(), 1u);
    EXPECT_EQ(clone->getPosition(), QPointF(351, 150));

    painter().setPreviewVisible(false);
    EXPECT_EQ(painter().pendingDropAction(), 0);
    EXPECT_EQ(title(), QStringLiteral("Adding B"));
}

TEST_F(FixturePainterDragTest, AFixtureFromThePatchOverAnotherSetsItsAddressOrReplacesIt)
{
    struct Case
    {
        const char* name;
        Archive::ObjectId dragged;
        Archive::ObjectId hovered;
        FromPatchFixturePainterPolicy::Action action;
        const char* title;
    };
    const Case cases[] = {
        {"unplaced, same model", fixtureD, instanceC, FromPatchFixturePainterPolicy::SetAddress,
         "Set address of C."},
        {"placed, same model", fixtureE, instanceC, FromPatchFixturePainterPolicy::Replace,
         "Replace fixture with E"},
        {"unplaced, other model", fixtureD, instanceB, FromPatchFixturePainterPolicy::Replace,
         "Replace fixture with D"},
        {"its own instance", fixtureE, instanceE, FromPatchFixturePainterPolicy::None, "Adding E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter().startFromPatch(c.dragged);
        painter().trackPointer(instanceAt(c.hovered), Qt::NoModifier);
        EXPECT_EQ(patchPolicy()->targetInstanceId(), int(c.hovered));
        EXPECT_EQ(patchPolicy()->action(), c.action);
        EXPECT_EQ(title(), QString::fromLatin1(c.title));
        painter().finish();
    }
    painter().startFromPatch(fixtureD);
    EXPECT_EQ(tip(), QStringLiteral("Drop on the canvas to create a fixture. Press Escape to "
                                    "cancel."));
    painter().trackPointer(inRoot, Qt::NoModifier);
    EXPECT_EQ(title(), QStringLiteral("Add D to Project Space."));
    const std::size_t before = Archive::objectCount(4);
    painter().commit();
    EXPECT_EQ(Archive::objectCount(4), before + 1);
}

// The walkthroughs ask through the meta-object whether anything is placed, whether it comes
// from the library and whether existing fixtures move.
TEST_F(FixturePainterDragTest, TheWalkthroughQuestionsFollowThePolicy)
{
    const auto answers = [this] {
        std::vector<bool> result;
        for (const char* question : {"hasPolicy", "hasLibraryFixtureType", "hasMovedFixtures"}) {
            bool answer = false;
            EXPECT_TRUE(QMetaObject::invokeMethod(&painter(), question, Qt::DirectConnection,
                                                  Q_RETURN_ARG(bool, answer)))
                << question;
            result.push_back(answer);
        }
        return result;
    };
    EXPECT_EQ(answers(), (std::vector<bool>{false, false, false}));
    painter().paintModel(keyC, false);
    EXPECT_EQ(answers(), (std::vector<bool>{true, true, false}));
    painter().finish();
    selection().selectFixture(fixtureB, 5);
    painter().startFromBrowser();
    EXPECT_EQ(answers(), (std::vector<bool>{true, false, true}));
    painter().finish();
    painter().startFromPatch(fixtureB);
    EXPECT_EQ(answers(), (std::vector<bool>{true, false, true}));
    painter().finish();
    EXPECT_EQ(answers(), (std::vector<bool>{false, false, false}));
}

} // namespace TovikPlanSceneTest
