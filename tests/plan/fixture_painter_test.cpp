// The fixture painter with its library policy on a real canvas: starts, the texts of each
// pending action, placing by click and the undo of it, the timed library drag, and the painter's
// answers while idle.
#include "fixture_painter_test.h"

#include "plan/clone_fixture_painter_policy.h"

#include "appengine/engine_service_factories.h"
#include "appengine/patch_record_lookup.h"

#include <QDrag>

#include <limits>

namespace TovikPlanSceneTest {

TEST_F(FixturePainterTest, IdleAndRefusedStartsLeaveNothingRunning)
{
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    for (const std::uint16_t kind : {0, 1, 2, 512, 1024})
        EXPECT_FALSE(painter().canPatchTo(kind)) << kind;
    EXPECT_EQ(painter().pendingDropAction(), 0);
    EXPECT_FALSE(painter().anchor());
    EXPECT_FALSE(painter().currentModelKey().isValid());

    painter().startFromLibrary(FixtureModelKey(7, 1023, 0));
    painter().startDragFromLibrary(FixtureModelKey(), nullptr);
    painter().trackPointer(QPointF(1e12, -1e12), Qt::NoModifier);
    painter().commit();
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 0);
}

// An engine without the patch model: the slot of member 61 stays empty.
class FixturePainterWithoutPatchModelTest : public FixturePainterTest
{
protected:
    void registerServices() override
    {
        FixturePainterTest::registerServices();
        EngineServiceFactories::set(PatchRecordLookup::member, nullptr);
    }
};

TEST_F(FixturePainterWithoutPatchModelTest, APatchRecordDragStartsNothing)
{
    ASSERT_EQ(engine->service(PatchRecordLookup::member), nullptr);
    int dragRuns = 0;
    painter().setDragRunner([&dragRuns](QDrag&, Qt::DropActions, Qt::DropAction) {
        ++dragRuns;
        return Qt::IgnoreAction;
    });
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    QObject source;
    for (const std::uint32_t record : {0u, 1u, 7u})
        painter().startDragFromPatchRecords(record, 0, &source);
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(dragRuns, 0);
}

TEST_F(FixturePainterTest, AClickInASpaceCreatesAFixtureThereAndUndoRemovesIt)
{
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    painter().paintModel(keyC, false);
    flush();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(painterStateActive());
    EXPECT_EQ(engine->contextManager().context(), 1);
    EXPECT_EQ(painter().currentModelKey(), keyC);
    EXPECT_EQ(title(), QStringLiteral("Adding Strip"));
    EXPECT_EQ(tip(), QStringLiteral("Click on the canvas or patch to create a fixture. Click and "
                                    "drag to create multiple fixtures. Press Escape to finish."));

    ASSERT_EQ(libraryPolicy()->previewEntries().size(), 1u);
    const PlanFixture& ghost = *libraryPolicy()->previewEntries().front().item;
    EXPECT_EQ(ghost.opacity(), 0.5);
    EXPECT_EQ(ghost.zValue(), std::numeric_limits<double>::max());
    EXPECT_TRUE(painter().isPreviewItem(&ghost));
    EXPECT_EQ(ghost.scene(), &scene());

    mouse(QEvent::GraphicsSceneMouseMove, inSpace1, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(ghost.isVisible());
    EXPECT_EQ(libraryPolicy()->targetSpaceId(), 1);
    EXPECT_EQ(painter().pendingDropAction(), 1);

    const std::size_t before = fixtureCount();
    click(inSpace1);
    EXPECT_EQ(fixtureCount(), before + 1);
    EXPECT_NE(painter().policy(), nullptr) << "click mode stays for further fixtures";
    EXPECT_EQ(changes.count(), 1);

    engineUndoManager(*engine)->activeStack()->undo();
    EXPECT_EQ(fixtureCount(), before);

    key(Qt::Key_Escape);
    post<ExitPainterEvent>();
    EXPECT_FALSE(painterStateActive());
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(FixturePainterTest, HoveredFixturesTurnThePlacementIntoATypeChangeOrAReplacement)
{
    struct Case
    {
        const char* name;
        FixtureModelKey painted;
        Archive::ObjectId hovered;
        FromLibraryFixturePainterPolicy::Action action;
        const char* title;
    };
    const Case cases[] = {
        {"same type", keyB, instanceB, FromLibraryFixturePainterPolicy::None, "Adding Wash"},
        {"other type", keyC, instanceB, FromLibraryFixturePainterPolicy::ChangeType,
         "Change type of fixture to Strip"},
        {"two instances", keyA, instanceA, FromLibraryFixturePainterPolicy::Replace,
         "Replace fixture with a new Spot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        painter().startFromLibrary(c.painted);
        painter().trackPointer(instanceAt(c.hovered), Qt::NoModifier);
        EXPECT_EQ(libraryPolicy()->targetInstanceId(), int(c.hovered));
        EXPECT_EQ(*painter().anchor(), scene().fixtureItem(c.hovered)->scenePos());
        EXPECT_EQ(libraryPolicy()->action(), c.action);
        EXPECT_EQ(painter().pendingDropAction(), c.action == 0 ? 0 : 1);
        EXPECT_EQ(title(), QString::fromLatin1(c.title));
        const std::size_t before = fixtureCount();
        painter().commit();
        if (c.action == FromLibraryFixturePainterPolicy::None)
            EXPECT_EQ(fixtureCount(), before) << "release over the same type does nothing";
        painter().finish();
    }
}

TEST_F(FixturePainterTest, HidingThePreviewClearsThePendingAction)
{
    painter().startFromLibrary(keyC);
    painter().trackPointer(instanceAt(instanceB), Qt::NoModifier);
    ASSERT_EQ(libraryPolicy()->action(), FromLibraryFixturePainterPolicy::ChangeType);
    painter().setPreviewVisible(false);
    EXPECT_EQ(libraryPolicy()->targetInstanceId(), -1);
    EXPECT_EQ(libraryPolicy()->targetSpaceId(), -1);
    EXPECT_EQ(painter().pendingDropAction(), 0);
    EXPECT_EQ(title(), QStringLiteral("Adding Strip"));
    const std::size_t before = fixtureCount();
    painter().commit();
    EXPECT_EQ(fixtureCount(), before);
}

// A drag that no target takes, as a press and release on the library entry ends.
TEST_F(FixturePainterTest, ALibraryDragEndsThePainterOnlyWhenItLastedOverHalfASecond)
{
    for (const qint64 lasted : {qint64(499999), qint64(500000)}) {
        SCOPED_TRACE(lasted);
        qint64 now = 0;
        TimedDragHooks hooks;
        hooks.exec = [&now, lasted](QDrag&, Qt::DropActions) {
            now += lasted;
            return Qt::IgnoreAction;
        };
        hooks.microseconds = [&now] { return now; };
        painter().setTimedDragHooks(hooks);
        QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
        QObject source;
        painter().dragModel(keyB, &source);
        if (lasted <= 499999) {
            ASSERT_NE(libraryPolicy(), nullptr);
            EXPECT_TRUE(libraryPolicy()->isDragging());
            EXPECT_EQ(tip(), QStringLiteral("Drop on the canvas or patch to create a fixture. "
                                            "Press Escape to cancel."));
            EXPECT_EQ(changes.count(), 1);
            painter().stopPainting();
        } else {
            EXPECT_EQ(painter().policy(), nullptr);
            EXPECT_EQ(changes.count(), 2);
        }
    }
}

// A drop that the canvas or the patch takes completes the gesture, however quick the drag was.
TEST_F(FixturePainterTest, AQuickLibraryDragThatATargetTookEndsThePainter)
{
    qint64 now = 0;
    TimedDragHooks hooks;
    hooks.exec = [&now](QDrag&, Qt::DropActions) {
        now += 100000;
        return Qt::CopyAction;
    };
    hooks.microseconds = [&now] { return now; };
    painter().setTimedDragHooks(hooks);
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    QObject source;
    painter().dragModel(keyB, &source);
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(FixturePainterTest, ModelsPatchOnlyToTheirUniverseKinds)
{
    struct Case
    {
        std::uint8_t modelClass;
        std::uint16_t universeKind;
        bool allowed;
    };
    const Case cases[] = {{11, 1024, true}, {11, 1, false},  {11, 512, false}, {9, 512, true},
                          {9, 1024, false}, {9, 1, false},   {1, 1, true},     {1, 2, true},
                          {1, 0, false},    {1, 512, false}, {1, 1024, false}, {11, 0, false},
                          {9, 0, false}};
    for (const Case& c : cases) {
        FixtureModelSpec model;
        model.modelClass = c.modelClass;
        EXPECT_EQ(FixturePainterPolicy::modelCanPatchTo(model, c.universeKind), c.allowed)
            << int(c.modelClass) << " to " << c.universeKind;
    }
}

TEST_F(FixturePainterTest, RemovingThePaintedModelEndsThePainter)
{
    painter().startFromLibrary(keyB);
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    painter().onFixtureModelsRemoved({keyA});
    EXPECT_NE(painter().policy(), nullptr);
    painter().onFixtureModelsRemoved({keyC, keyB});
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(FixturePainterTest, AClonePlacesInstancesWithTheSourcesLookOnlyInItsSpace)
{
    edit([this] {
        auto instance = Archive::ObjectPtr<FixtureInstance>::edit(instanceB);
        instance->setAngle(30);
        instance->setPlanShape(ElementShape(2));
        instance->setCellSize(60, 30);
    });
    QSignalSpy changes(&painter(), &FixturePainterAccess::policyChanged);
    painter().cloneInstance(Archive::ObjectId(4000));
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 0);

    painter().cloneInstance(instanceB);
    flush();
    auto* clone = dynamic_cast<CloneFixturePainterPolicy*>(painter().policy());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(painterStateActive());
    EXPECT_EQ(title(), QStringLiteral("Cloning B"));
    EXPECT_EQ(tip(), QStringLiteral("Click in Space 0 to create a clone. Press Escape to finish."));
    EXPECT_EQ(clone->previewEntries().front().item->rotation(), 30);

    const std::size_t before = Archive::objectCount(4);
    painter().trackPointer(inRoot, Qt::NoModifier);
    EXPECT_EQ(painter().pendingDropAction(), 0);
    painter().commit();
    EXPECT_EQ(Archive::objectCount(4), before) << "outside the source's space";

    painter().trackPointer(inSpace1, Qt::NoModifier);
    EXPECT_EQ(painter().pendingDropAction(), 1);
    painter().commit();
    ASSERT_EQ(Archive::objectCount(4), before + 1);
    EXPECT_EQ(painter().policy(), clone) << "the clone policy stays";
    EXPECT_EQ(UsageTracker::countInstancesOfFixture(fixtureB), 2u);
    const auto made = Archive::findObject<FixtureInstance>(otherInstanceOf(fixtureB, instanceB));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->getSpaceId(), 1u);
    EXPECT_EQ(made->getAngle(), 30);
    EXPECT_EQ(int(made->getPlanShape()), 2);
    EXPECT_EQ(made->getWidth(), 60);
    EXPECT_EQ(made->getHeight(), 30);

    painter().onFixtureInstancesRemoved({instanceB});
    EXPECT_EQ(painter().policy(), nullptr);
    EXPECT_EQ(changes.count(), 2);
}

// Space 3 in the root space, outlined around its own origin so that its coordinates also run
// negative.
class FixturePainterRoundingTest : public FixturePainterTest
{
protected:
    void addMore() override { addSpace(3, 0, QPointF(700, 300), QRectF(-20, -20, 40, 40), 0); }
};

TEST_F(FixturePainterRoundingTest, APlacementRoundsTheAnchorHalfUpInItsSpace)
{
    painter().startFromLibrary(keyC);
    painter().trackPointer(QPointF(697.5, 302.5), Qt::ShiftModifier);
    ASSERT_EQ(libraryPolicy()->targetSpaceId(), 3);
    painter().commit();
    std::vector<QPointF> placed;
    for (Archive::ObjectIterator<FixtureInstance> it; it.next();)
        if (it.get()->getSpaceId() == 3)
            placed.push_back(it.get()->getPosition());
    EXPECT_EQ(placed, std::vector<QPointF>{QPointF(-2, 3)}) << "-2.5 and 2.5 in space 3";
}

} // namespace TovikPlanSceneTest
