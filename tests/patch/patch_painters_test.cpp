// The patch view's painters driven by the fixture painter's real policies: ghosts where the
// type would go, runs of whole fixtures, Escape, the commit of new and existing fixtures with
// the overlapped patch passed on, and a universe the policy refuses.
#include "patch_test.h"

#include "commands/unpatch_fixtures_command.h"

#include "patch/patch_view.h"
#include "patch/patch_view_existing_fixture_painter.h"
#include "patch/patch_view_new_fixture_painter.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include "widgets/util/fixture_id_mime_data.h"

#include <QDropEvent>
#include <QMouseEvent>
#include <QTest>

#include <algorithm>

namespace {

using namespace PatchTest;

class PatchPaintersTest : public PatchEngineTest
{
protected:
    void registerServices() override
    {
        PatchEngineTest::registerServices();
        registerPlanEditorEngineServices();
    }

    void SetUp() override
    {
        PatchEngineTest::SetUp();
        painter = engineFixturePainter(*engine);
        ASSERT_NE(painter, nullptr);
        view = std::make_unique<PatchView>(*engine);
        view->resize(8 * 58 + 20, 6 * 44);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    }
    void TearDown() override
    {
        view.reset();
        PatchEngineTest::TearDown();
    }

    QPoint centreOf(int channel) const { return view->rectForChannel(channel).center(); }

    // The addresses (1-based) and channel counts of the ghosts.
    std::vector<std::pair<int, int>> ghosts() const
    {
        std::vector<std::pair<int, int>> out;
        if (PatchView::AbstractPainter* active = view->activePainter())
            for (const auto& entry : active->previewEntries())
                out.emplace_back(entry.address + 1, int(entry.channelCount));
        return out;
    }

    std::vector<std::pair<int, int>> patched() const
    {
        std::vector<std::pair<int, int>> out;
        for (const auto& entry : model->entries())
            out.emplace_back(entry.address + 1, int(entry.channelCount));
        return out;
    }

    void mouse(QEvent::Type type, int channel, Qt::MouseButton button = Qt::LeftButton)
    {
        QMouseEvent event(type, centreOf(channel), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                          Qt::NoModifier);
        if (type == QEvent::MouseMove)
            view->newFixturePainter().mouseMoveEvent(centreOf(channel), button);
        else if (type == QEvent::MouseButtonPress)
            view->newFixturePainter().mousePressEvent(event);
        else
            view->newFixturePainter().mouseReleaseEvent(event);
    }

    FixturePainter* painter = nullptr;
    std::unique_ptr<PatchView> view;
};

using Ghosts = std::vector<std::pair<int, int>>;

TEST_F(PatchPaintersTest, NewTypeGhostsTheLastStartThatFitsAndRunsGrowInWholeFixtures)
{
    model->setUniverse(emptyUniverse());
    const FixtureModelKey key = addModel(216, 1, 16);
    painter->startFromLibrary(key);
    ASSERT_EQ(view->activePainter(), &view->newFixturePainter());
    EXPECT_EQ(view->newFixturePainter().state(), PatchView::NewFixturePainter::State::Ready);
    EXPECT_EQ(view->newFixturePainter().footprint(), 16u);

    mouse(QEvent::MouseMove, 505);
    EXPECT_EQ(ghosts(), (Ghosts{{497, 16}}));

    mouse(QEvent::MouseMove, 0);
    mouse(QEvent::MouseButtonPress, 0);
    EXPECT_EQ(view->newFixturePainter().state(), PatchView::NewFixturePainter::State::Run);
    mouse(QEvent::MouseMove, 31);
    EXPECT_EQ(ghosts(), (Ghosts{{1, 16}, {17, 16}}));
    mouse(QEvent::MouseMove, 32);
    EXPECT_EQ(ghosts(), (Ghosts{{1, 16}, {17, 16}, {33, 16}}));
    // Back before the start leaves one fixture.
    mouse(QEvent::MouseMove, 0);
    EXPECT_EQ(ghosts(), (Ghosts{{1, 16}}));
    mouse(QEvent::MouseMove, 32);

    const int before = stack().count();
    mouse(QEvent::MouseButtonRelease, 32);
    processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(stack().undoText(), "Patch Fixtures");
    EXPECT_EQ(patched(), (Ghosts{{1, 16}, {17, 16}, {33, 16}}));
    EXPECT_EQ(view->newFixturePainter().state(), PatchView::NewFixturePainter::State::Ready);
    EXPECT_FALSE(view->newFixturePainter().hasPlacement());
}

TEST_F(PatchPaintersTest, EscapeDuringARunCreatesNothingAndLeavesReady)
{
    model->setUniverse(emptyUniverse());
    painter->startFromLibrary(addModel(216, 1, 16));
    mouse(QEvent::MouseMove, 0);
    mouse(QEvent::MouseButtonPress, 0);
    mouse(QEvent::MouseMove, 40);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    EXPECT_EQ(view->newFixturePainter().state(), PatchView::NewFixturePainter::State::Cancelled);
    EXPECT_TRUE(ghosts().empty());
    const int before = stack().count();
    mouse(QEvent::MouseButtonRelease, 40);
    processEvents();
    EXPECT_EQ(stack().count(), before);
    EXPECT_TRUE(model->entries().empty());
    EXPECT_EQ(view->newFixturePainter().state(), PatchView::NewFixturePainter::State::Ready);
}

TEST_F(PatchPaintersTest, ExistingFixturesDroppedOnTenPatchBackToBackReplacingTheOverlap)
{
    const std::uint32_t universe = emptyUniverse();
    model->setUniverse(universe);
    const Archive::ObjectId clash = patchedFixture(1, universe, 20);
    const Archive::ObjectId apart = patchedFixture(1, universe, 40);
    const Archive::ObjectId eight = unplacedFixture(addModel(108, 1, 8));
    const Archive::ObjectId four = unplacedFixture(addModel(104, 1, 4));
    processEvents();
    ASSERT_EQ(patched(), (Ghosts{{20, 1}, {40, 1}}));

    // The policy of one fixture from the patch reaches the view; the painter then takes both.
    painter->startFromPatch(eight);
    ASSERT_EQ(view->activePainter(), &view->existingFixturePainter());
    PatchView::ExistingFixturePainter& existing = view->existingFixturePainter();
    EXPECT_EQ(existing.fixtures(), (std::vector<unsigned int>{eight}));
    existing.setFixtures({eight, four});
    EXPECT_EQ(existing.state(), PatchView::ExistingFixturePainter::State::Ready);
    EXPECT_EQ(existing.footprint(), 12u);

    existing.updatePlacement(centreOf(9));
    EXPECT_EQ(ghosts(), (Ghosts{{10, 8}, {18, 4}}));
    EXPECT_TRUE(existing.clashes(19, 1));
    EXPECT_FALSE(existing.clashes(39, 1));
    EXPECT_EQ(existing.overlappedRecords().size(), 1u);

    existing.patchFixtures(existing.fixtures());
    processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(stack().undoText(), "Patch Fixtures");
    EXPECT_EQ(patched(), (Ghosts{{10, 8}, {18, 4}, {40, 1}}));
    EXPECT_TRUE(recordsOf(clash).empty());
    EXPECT_FALSE(recordsOf(apart).empty());
}

TEST_F(PatchPaintersTest, RefusedUniversesAndEmptyTypesLeaveThePainterOff)
{
    // A DMX type over a DALI universe, and a type of no channels over DMX.
    model->setUniverse(universeOf(OutputDriverType::Dali));
    painter->startFromLibrary(addModel(216, 1, 16));
    ASSERT_EQ(view->activePainter(), &view->newFixturePainter());
    EXPECT_FALSE(view->newFixturePainter().canPatch());
    EXPECT_EQ(view->newFixturePainter().state(), PatchView::NewFixturePainter::State::Off);
    mouse(QEvent::MouseMove, 3);
    EXPECT_TRUE(ghosts().empty());
    const int before = stack().count();
    mouse(QEvent::MouseButtonPress, 3);
    mouse(QEvent::MouseButtonRelease, 3);
    EXPECT_EQ(stack().count(), before);

    // The DMX universe shown next accepts the type.
    model->setUniverse(emptyUniverse());
    EXPECT_EQ(view->newFixturePainter().state(), PatchView::NewFixturePainter::State::Ready);

    painter->startFromLibrary(addModel(200, 1, 0));
    EXPECT_EQ(view->newFixturePainter().state(), PatchView::NewFixturePainter::State::Off);

    painter->stopPainting();
    EXPECT_EQ(view->activePainter(), nullptr);
}

TEST_F(PatchPaintersTest, DroppedFixtureIdsPatchOnlyWhereThePainterHasAPlacement)
{
    const std::uint32_t universe = emptyUniverse();
    model->setUniverse(universe);
    const Archive::ObjectId eight = unplacedFixture(addModel(108, 1, 8));
    processEvents();
    painter->startFromPatch(eight);
    FixtureIdMimeData data(eight);
    auto drop = [&](const QPoint& at) {
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &dropped);
        processEvents();
        engine->afterArchiveEdit();
    };
    const int before = stack().count();
    drop(QPoint(8 * 58 + 5, 5)); // right of the last column
    EXPECT_EQ(stack().count(), before);
    EXPECT_TRUE(model->entries().empty());

    drop(centreOf(9));
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(patched(), (Ghosts{{10, 8}}));
    EXPECT_EQ(view->existingFixturePainter().state(),
              PatchView::ExistingFixturePainter::State::Off);
}

TEST_F(PatchPaintersTest, ADroppedPatchedFixtureMovesThereOrWithAltIsPatchedThereToo)
{
    const std::uint32_t universe = emptyUniverse();
    model->setUniverse(universe);
    const Archive::ObjectId eight = patchedFixture(8, universe, 30);
    processEvents();
    ASSERT_EQ(patched(), (Ghosts{{30, 8}}));
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        Ghosts after;
    } cases[] = {
        {Qt::NoModifier, {{10, 8}}},
        {Qt::AltModifier, {{10, 8}, {30, 8}}},
    };
    for (const auto& c : cases) {
        painter->startFromPatch(eight);
        FixtureIdMimeData data(eight);
        const QPoint at = centreOf(9);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, c.modifiers);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, c.modifiers);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, c.modifiers);
        QCoreApplication::sendEvent(view->viewport(), &dropped);
        processEvents();
        engine->afterArchiveEdit();
        EXPECT_EQ(patched(), c.after) << "modifiers " << int(c.modifiers);
        EXPECT_EQ(stack().undoText(), "Patch Fixtures");
        stack().undo();
        processEvents();
        engine->afterArchiveEdit();
        EXPECT_EQ(patched(), (Ghosts{{30, 8}}));
        painter->stopPainting();
    }
}

TEST_F(PatchPaintersTest, ADropMovesOnlyAFixturesSinglePatchOnTheShownUniverse)
{
    const std::uint32_t shown = emptyUniverse();
    const std::uint32_t other = emptyUniverse();
    model->setUniverse(shown);
    const FixtureModelKey eightChannels = addModel(108, 1, 8);
    const FixtureModelKey fourChannels = addModel(104, 1, 4);
    using Addresses = std::vector<Address>;
    // Addresses are counted from 0; the drop lands on channel 9.
    const struct
    {
        const char* what;
        Addresses patchedBefore;
        bool withAnUnpatchedOne;
        Addresses after;
    } cases[] = {
        {"patched here once", {{shown, 29}}, false, {{shown, 9}}},
        {"patched here and on another universe", {{shown, 29}, {other, 4}}, false,
         {{shown, 9}, {other, 4}}},
        {"patched twice here", {{shown, 29}, {shown, 49}}, false,
         {{shown, 9}, {shown, 29}, {shown, 49}}},
        {"patched on another universe only", {{other, 4}}, false, {{shown, 9}, {other, 4}}},
        {"patched here once, dropped with an unpatched one", {{shown, 29}}, true, {{shown, 9}}},
    };
    for (const auto& c : cases) {
        const Archive::ObjectId fixture = unplacedFixture(eightChannels);
        for (const auto& [universe, address] : c.patchedBefore)
            patchAt(fixture, universe, address);
        engine->afterArchiveEdit();
        const Archive::ObjectId unpatched = unplacedFixture(fourChannels);
        processEvents();
        painter->startFromPatch(fixture);
        std::vector<unsigned int> dropped{fixture};
        if (c.withAnUnpatchedOne)
            dropped.push_back(unpatched);
        view->existingFixturePainter().setFixtures(dropped);
        FixtureIdMimeData data(fixture);
        const QPoint at = centreOf(9);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        processEvents();
        engine->afterArchiveEdit();
        EXPECT_EQ(addressesOf(fixture), c.after) << c.what;
        const Addresses besideIt = c.withAnUnpatchedOne ? Addresses{{shown, 17}} : Addresses{};
        EXPECT_EQ(addressesOf(unpatched), besideIt) << c.what;
        stack().undo();
        processEvents();
        engine->afterArchiveEdit();
        Addresses before = c.patchedBefore;
        std::sort(before.begin(), before.end());
        EXPECT_EQ(addressesOf(fixture), before) << c.what << ", undone";
        painter->stopPainting();
        // The next case starts on an empty grid.
        PatchRecordContainer left = recordsOf(fixture);
        ASSERT_TRUE(pushCommand<UnpatchFixturesCommand>(left)) << c.what;
        processEvents();
        engine->afterArchiveEdit();
    }
}

} // namespace
