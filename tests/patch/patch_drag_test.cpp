// Drags of patched entries inside the patch view, run through the view's drag runner with the
// drag events a real drag delivers: the block pushed back inside the universe, a copy with Alt,
// a move over its own channels, the single entry's fixture offered to the plan for the drag's
// length, and payloads that are not this view's running drag refused.
#include "patch_test.h"

#include "patch/patch_view.h"
#include "patch/patch_view_patch_record_drag_handler.h"

#include "widgets/util/patch_records_mime_data.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QTest>

namespace {

using namespace PatchTest;
using Patch = std::vector<std::pair<int, int>>;

class PatchDragTest : public PatchEngineTest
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
        view = std::make_unique<PatchView>(*engine);
        view->resize(8 * 58 + 20, 6 * 44);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        universe = emptyUniverse();
        model->setUniverse(universe);
    }
    void TearDown() override
    {
        view.reset();
        PatchEngineTest::TearDown();
    }

    QPoint centreOf(int channel) const { return view->rectForChannel(channel).center(); }

    Patch patched() const
    {
        Patch out;
        for (const auto& entry : model->entries())
            out.emplace_back(entry.address + 1, int(entry.channelCount));
        return out;
    }

    // Enter at the press, move to the channel, drop there.
    static Qt::DropAction deliver(QWidget& port, const QMimeData* data, const QPoint& from,
                                  const QPoint& to, Qt::KeyboardModifiers modifiers)
    {
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(from, actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(&port, &enter);
        QDragMoveEvent move(to, actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(&port, &move);
        if (!move.isAccepted())
            return Qt::IgnoreAction;
        QDropEvent drop(to, actions, data, Qt::LeftButton, modifiers);
        QCoreApplication::sendEvent(&port, &drop);
        return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
    }

    // Drags the selection from the press channel to the drop channel.
    void drag(int press, int target, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        view->setDragRunner([&](QDrag& drag) {
            grabOffset = -1;
            if (auto* data = qobject_cast<PatchRecordsMimeData*>(drag.mimeData()))
                grabOffset = data->grabOffset();
            if (FixturePainter* painter = engineFixturePainter(*engine))
                policyDuringDrag = painter->policy() != nullptr;
            return deliver(*view->viewport(), drag.mimeData(), centreOf(press), centreOf(target),
                           modifiers);
        });
        view->startPatchDrag(centreOf(press));
        processEvents();
        engine->afterArchiveEdit();
        processEvents();
    }

    std::unique_ptr<PatchView> view;
    std::uint32_t universe = 0;
    int grabOffset = -1;
    bool policyDuringDrag = false;
};

TEST_F(PatchDragTest, BlockKeepsItsGapsAndIsPushedBackInsideTheUniverse)
{
    patchedFixture(8, universe, 1);
    patchedFixture(8, universe, 9);
    patchedFixture(8, universe, 41);
    processEvents();
    QTest::keySequence(view.get(), QKeySequence::SelectAll);
    processEvents();
    const int before = stack().count();
    drag(11, 504);
    EXPECT_EQ(grabOffset, 11);
    EXPECT_EQ(stack().count(), before + 1);
    EXPECT_EQ(stack().undoText(), "Patch Fixtures");
    EXPECT_EQ(patched(), (Patch{{465, 8}, {473, 8}, {505, 8}}));
    EXPECT_EQ(view->activeDrag(), nullptr);
}

TEST_F(PatchDragTest, AltCopiesAndSelectsTheCopies)
{
    patchedFixture(8, universe, 1);
    patchedFixture(8, universe, 9);
    processEvents();
    QTest::keySequence(view.get(), QKeySequence::SelectAll);
    drag(0, 100, Qt::AltModifier);
    EXPECT_EQ(patched(), (Patch{{1, 8}, {9, 8}, {101, 8}, {109, 8}}));
    ASSERT_EQ(view->selection().count(), 2u);
    for (const auto& entry : model->entries())
        EXPECT_EQ(view->isSelected(entry.index), entry.address >= 100) << entry.address;
}

TEST_F(PatchDragTest, MoveOntoItsOwnChannelsListsNoRecordTwice)
{
    const Archive::ObjectId id = patchedFixture(8, universe, 1);
    processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(0));
    view->setDragRunner([&](QDrag& drag) {
        auto* data = qobject_cast<PatchRecordsMimeData*>(drag.mimeData());
        QDragEnterEvent enter(centreOf(0), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &enter);
        QDragMoveEvent move(centreOf(3), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &move);
        const PatchRecordContainer target = view->dragHandler().targetRecords();
        EXPECT_EQ(target.size(), 1u);
        QDropEvent drop(centreOf(3), Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(view->viewport(), &drop);
        return Qt::MoveAction;
    });
    view->startPatchDrag(centreOf(0));
    processEvents();
    engine->afterArchiveEdit();
    EXPECT_EQ(patched(), (Patch{{4, 8}}));
    EXPECT_EQ(recordsOf(id).size(), 1u);
}

TEST_F(PatchDragTest, OneEntryOffersItsFixtureOnlyDuringTheDrag)
{
    patchedFixture(4, universe, 1);
    processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(0));
    drag(0, 20);
    EXPECT_TRUE(policyDuringDrag);
    EXPECT_EQ(engineFixturePainter(*engine)->policy(), nullptr);
    EXPECT_EQ(view->activePainter(), nullptr);
    EXPECT_EQ(patched(), (Patch{{21, 4}}));
}

TEST_F(PatchDragTest, PayloadsThatAreNotThisViewsRunningDragAreRefused)
{
    patchedFixture(8, universe, 1);
    processEvents();
    QTest::keySequence(view.get(), QKeySequence::SelectAll);
    const int before = stack().count();

    // A plain payload naming the format, and a payload of the right class made elsewhere.
    QMimeData foreign;
    foreign.setData(PatchRecordsMimeData::patchRecordsFormat, QByteArray("\x01", 1));
    EXPECT_EQ(deliver(*view->viewport(), &foreign, centreOf(0), centreOf(40), Qt::NoModifier),
              Qt::IgnoreAction);
    PatchRecordsMimeData stale(0u, Archive::INVALID_OBJECT, 0);
    EXPECT_EQ(deliver(*view->viewport(), &stale, centreOf(0), centreOf(40), Qt::NoModifier),
              Qt::IgnoreAction);

    // The view's own drag after another universe has been shown.
    const std::uint32_t other = emptyUniverse();
    patchedFixture(8, other, 30);
    view->setDragRunner([&](QDrag& drag) {
        model->setUniverse(other);
        return deliver(*view->viewport(), drag.mimeData(), centreOf(0), centreOf(40),
                       Qt::NoModifier);
    });
    view->startPatchDrag(centreOf(0));
    processEvents();
    EXPECT_EQ(stack().count(), before);
    model->setUniverse(universe);
    EXPECT_EQ(patched(), (Patch{{1, 8}}));
}

} // namespace
