// The patch view's drawing: row segments of wrapped and one-channel footprints, the outline
// left open where a footprint wraps, and the colours that a real paint puts on the screen for
// the hovered entry, an entry a pending placement would replace, and an entry in no space.
#include "patch_test.h"

#include "patch/patch_view.h"
#include "patch/patch_view_new_fixture_painter.h"
#include "patch/patch_view_renderer.h"

#include "plan/fixture_painter.h"
#include "plan/plan_editor_engine_services.h"

#include "widgets/tovik_style.h"

#include "appengine/item_under_mouse.h"

#include "model/space.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QImage>
#include <QTest>

namespace {

using namespace PatchTest;
using Renderer = PatchView::Renderer;

class PatchRendererTest : public PatchEngineTest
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
        view->resize(8 * 58, 6 * 44);
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
        ASSERT_EQ(view->gridGeometry().columns, 8);
    }
    void TearDown() override
    {
        view.reset();
        PatchEngineTest::TearDown();
    }

    const PatchModel::Entry& entryAt(int channel) const
    {
        return *model->entryAtChannel(std::uint32_t(channel));
    }
    QImage shot() const { return view->viewport()->grab().toImage(); }
    // The left edge of the channel's cell halfway down: where the entry's outline runs.
    QColor outlineColour(const QImage& image, int channel) const
    {
        const QRect cell = view->rectForChannel(channel);
        return image.pixelColor(cell.left(), cell.center().y());
    }
    QColor colour(TovikStyle::ColourRole role) const
    {
        return TovikStyle::colourOf(view->style(), QPalette::Current, role);
    }

    std::unique_ptr<PatchView> view;
};

TEST_F(PatchRendererTest, WrappedFootprintIsTwoSegmentsOpenAtTheWrap)
{
    const std::uint32_t universe = emptyUniverse();
    patchedFixture(8, universe, 5);
    patchedFixture(1, universe, 20);
    model->setUniverse(universe);

    const auto wrapped = view->renderer().segmentsOf(entryAt(4), 0);
    ASSERT_EQ(wrapped.size(), 2u);
    EXPECT_EQ(wrapped[0].startChannel, 4);
    EXPECT_EQ(wrapped[0].flags, std::uint32_t(Renderer::StartCap));
    EXPECT_EQ(wrapped[0].rect, QRectF(4 * 58, 0, 4 * 58, 44));
    EXPECT_EQ(wrapped[1].startChannel, 8);
    EXPECT_EQ(wrapped[1].flags, std::uint32_t(Renderer::EndCap));
    EXPECT_EQ(wrapped[1].rect, QRectF(0, 44, 4 * 58, 44));

    const auto single = view->renderer().segmentsOf(entryAt(19), 0);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].flags, std::uint32_t(Renderer::StartCap | Renderer::EndCap));
    EXPECT_EQ(single[0].rect, QRectF(view->rectForChannel(19)));

    // The outline breaks where the row ends; the fill stays one closed shape.
    EXPECT_EQ(Renderer::segmentPath(wrapped[0], 0, false).toSubpathPolygons().size(), 2);
    EXPECT_EQ(Renderer::segmentPath(wrapped[1], 0, false).toSubpathPolygons().size(), 1);
    EXPECT_EQ(Renderer::segmentPath(wrapped[0], 4, true).toSubpathPolygons().size(), 1);
    const QRectF bounds = Renderer::segmentPath(single[0], 0, false).boundingRect();
    EXPECT_EQ(bounds, QRectF(view->rectForChannel(19)).adjusted(0.5, 0.5, -0.5, -0.5));
    // The part in the next row shows the number of its first channel, which it covers.
    EXPECT_TRUE(Renderer::showsText(wrapped[1]));
    EXPECT_TRUE(view->renderer().blankSegments().empty());

    // Drawing fills the caches of both segments' first channels only.
    EXPECT_TRUE(view->renderer().outlinePath(4).isEmpty());
    shot();
    EXPECT_FALSE(view->renderer().outlinePath(4).isEmpty());
    EXPECT_FALSE(view->renderer().outlinePath(8).isEmpty());
    EXPECT_TRUE(view->renderer().outlinePath(5).isEmpty());
}

TEST_F(PatchRendererTest, HoverOutlineIsPositiveAndAPlacementsClashIsNegative)
{
    const std::uint32_t universe = emptyUniverse();
    const Archive::ObjectId hovered = patchedFixture(4, universe, 1);
    patchedFixture(4, universe, 17);
    model->setUniverse(universe);

    QImage image = shot();
    EXPECT_NE(outlineColour(image, 0), colour(TovikStyle::Positive));
    EXPECT_NE(outlineColour(image, 16), colour(TovikStyle::Negative));

    engineItemUnderMouse(*engine)->setFixture(int(hovered));
    image = shot();
    EXPECT_EQ(outlineColour(image, 0), colour(TovikStyle::Positive));
    EXPECT_NE(outlineColour(image, 16), colour(TovikStyle::Negative));
    engineItemUnderMouse(*engine)->clear();

    // A 16-channel type hovering cell 9 would replace the entry at 17.
    engineFixturePainter(*engine)->startFromLibrary(addModel(216, 1, 16));
    view->newFixturePainter().mouseMoveEvent(view->rectForChannel(8).center(), Qt::NoButton);
    ASSERT_TRUE(view->newFixturePainter().hasPlacement());
    image = shot();
    EXPECT_EQ(outlineColour(image, 16), colour(TovikStyle::Negative));
    EXPECT_NE(outlineColour(image, 0), colour(TovikStyle::Negative));
}

TEST_F(PatchRendererTest, EntryInNoSpaceHasNoColourTabAndSelectionUsesHighlight)
{
    const std::uint32_t universe = emptyUniverse();
    patchedFixture(4, universe, 1);
    model->setUniverse(universe);
    const QRect cell = view->rectForChannel(0);
    // Inside the fill, where a space colour tab would lie.
    const QPoint tab(cell.left() + 8, cell.center().y());
    EXPECT_EQ(shot().pixelColor(tab), view->palette().color(QPalette::Base));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(view->isSelected(entryAt(0).index));
    EXPECT_EQ(shot().pixelColor(tab), view->palette().color(QPalette::Highlight));
}

TEST_F(PatchRendererTest, ColourTabShowsTheSpaceColourAndTransparentAsAlternateBase)
{
    const std::uint32_t universe = emptyUniverse();
    const QColor alternate = view->palette().color(QPalette::AlternateBase);
    const std::pair<QRgb, QColor> cases[] = {{qRgb(0xd0, 0x20, 0x20), QColor(0xd0, 0x20, 0x20)},
                                             {0x00000000u, alternate}};
    std::uint16_t address = 1;
    for (const auto& [stored, shown] : cases) {
        const Archive::ObjectId fixture = patchedFixture(4, universe, address);
        const Archive::ObjectId space = addSpace();
        {
            Archive::EditTransaction transaction(project->databaseId());
            Archive::ObjectPtr<Space>::edit(space)->setColour(stored);
            transaction.commit();
        }
        addInstance(fixture, space, QPointF(10, 10));
        engine->afterArchiveEdit();
        address = std::uint16_t(address + 8);
    }
    model->setUniverse(universe);
    const QImage image = shot();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QRect cell = view->rectForChannel(int(8 * i));
        EXPECT_EQ(image.pixelColor(cell.left() + 8, cell.center().y()), cases[i].second) << i;
    }
}

} // namespace
