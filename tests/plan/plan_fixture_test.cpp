// Fixture drawing: which renderer a model class and layout get, the bounds and cells of simple and
// composite fixtures (also at positions whose products leave 32 bits), element hit tests, and what
// a fixture looks like rendered: white, tinted by its space, highlighted when selected, and filled
// with its live colour when feedback is on.
#include "plan_feedback_project.h"

#include "plan/composite_plan_fixture.h"
#include "plan/plan_feedback.h"
#include "plan/plan_fixture.h"
#include "plan/simple_plan_fixture.h"
#include "plan/tovik_plan_fixture.h"

#include "appengine/usage_tracker.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace PlanFeedbackProject;

namespace {

using Composite = CompositePlanFixture<TovikPlanFixture>;
using Simple = SimplePlanFixture<TovikPlanFixture>;

FixtureModelSpec modelOf(int modelClass, std::vector<FixtureModelSpec::GeometryPoint> geometry)
{
    FixtureModelSpec model;
    model.modelClass = std::uint8_t(modelClass);
    model.elementShape = 0;
    model.elementWidth = 40;
    model.elementHeight = 20;
    model.geometry = std::move(geometry);
    return model;
}

// A preview item that records the context menus it was asked for.
class MenuRecordingFixture : public PlanFixture
{
public:
    using PlanFixture::PlanFixture;
    void showContextMenu(const QPointF&, const QPoint&) override { ++menus; }
    void deliver(QGraphicsSceneContextMenuEvent* event) { contextMenuEvent(event); }
    int menus = 0;
};

} // namespace

TEST(PlanFixtureRenderers, ModelClassAndLayoutChooseTheRenderer)
{
    const struct
    {
        int modelClass;
        int points;
        const char* expected;
    } cases[] = {{0, 1, "none"},      {12, 1, "none"},  {4, 1, "simple"}, {4, 2, "composite"},
                 {1, 3, "composite"}, {5, 1, "simple"}, {5, 4, "simple"}, {11, 2, "simple"}};
    for (const auto& item : cases) {
        std::vector<FixtureModelSpec::GeometryPoint> geometry;
        for (int i = 0; i < item.points; ++i)
            geometry.emplace_back(i * 65536, 0);
        PlanFixture fixture(nullptr);
        fixture.setFixtureModel(modelOf(item.modelClass, geometry), false);
        const PlanFixtureRenderer* renderer = fixture.renderer();
        const std::string kind =
            !renderer ? "none" : (renderer->isComposite() ? "composite" : "simple");
        EXPECT_EQ(kind, item.expected) << "class " << item.modelClass << ", " << item.points;
        if (!renderer) {
            EXPECT_TRUE(fixture.boundingRect().isEmpty());
            EXPECT_TRUE(fixture.shape().isEmpty());
        }
    }
}

TEST(PlanFixtureRenderers, BoundsCentreOrAnchorTheCells)
{
    PlanFixture simple(nullptr);
    simple.setFixtureModel(modelOf(4, {{0, 0}}), false);
    EXPECT_EQ(simple.boundingRect(), QRectF(-20, -10, 40, 20));
    simple.setFixtureModel(modelOf(4, {{0, 0}}), true);
    EXPECT_EQ(simple.boundingRect(), QRectF(-0.5, -0.5, 40, 20));

    PlanFixture grid(nullptr);
    grid.setFixtureModel(modelOf(4, {{0, 0}, {65536, 0}, {0, 65536}}), false);
    EXPECT_EQ(grid.boundingRect(), QRectF(-40, -20, 80, 40));
    const auto* composite = dynamic_cast<const Composite*>(grid.renderer());
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->cell(1), QRectF(0, -20, 40, 20));
    EXPECT_EQ(composite->cell(2), QRectF(-40, 0, 40, 20));

    // Feedback grows the bounds by one unit for the highlight ring.
    grid.renderer()->setFeedbackEnabled(true);
    EXPECT_EQ(grid.boundingRect(), QRectF(-41, -21, 82, 42));
}

TEST(PlanFixtureRenderers, CellsFarOutDoNotOverflow)
{
    // 30000 cells of 10240 units: the product leaves 32 bits.
    PlanFixture grid(nullptr);
    FixtureModelSpec model = modelOf(4, {{0, 0}, {30000 * 65536, 0}});
    grid.setFixtureModel(model, true);
    grid.setElementSize(ElementSize{10240, 10240});
    const auto* composite = dynamic_cast<const Composite*>(grid.renderer());
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->cell(1).left(), 30000.0 * 10240 - 0.5);
    EXPECT_EQ(grid.boundingRect().width(), 30001.0 * 10240);
}

TEST(PlanFixtureRenderers, ElementHitsAndAreas)
{
    Composite renderer(nullptr, nullptr);
    const std::vector<std::uint32_t> ids{11, 12};
    renderer.setModel(modelOf(4, {{0, 0}, {65536, 0}}), true, ElementSize{10, 10}, &ids);
    EXPECT_EQ(renderer.elementAt(QPointF(2, 2), QTransform()), 11u);
    EXPECT_EQ(renderer.elementAt(QPointF(12, 2), QTransform()), 12u);
    EXPECT_EQ(renderer.elementAt(QPointF(30, 2), QTransform()), PlanFixtureRenderer::noElement);

    // A rectangle over all of the first cell and part of the second.
    const QRectF area(-1, -1, 14, 12);
    const auto touched = renderer.elementsIn(area, QTransform(), Qt::IntersectsItemShape);
    EXPECT_TRUE(touched.test(11));
    EXPECT_TRUE(touched.test(12));
    const auto inside = renderer.elementsIn(area, QTransform(), Qt::ContainsItemShape);
    EXPECT_TRUE(inside.test(11));
    EXPECT_FALSE(inside.test(12));
    EXPECT_FALSE(renderer.elementsIn(area, QTransform(), Qt::ContainsItemBoundingRect).any());
}

TEST(PlanFixtureRenderers, APreviewIgnoresContextMenus)
{
    MenuRecordingFixture preview(nullptr);
    preview.setFixtureModel(modelOf(4, {{0, 0}}), false);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.accept();
    preview.deliver(&event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_EQ(preview.menus, 0);
}

class PlanFixtureTest : public PlanFeedbackProject::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        scene.setSceneRect(-50, -50, 100, 100);
        QPalette palette;
        palette.setColor(QPalette::Highlight, QColor(10, 20, 200));
        scene.setPalette(palette);
    }

    // The colour at the item's centre, rendered at 1:1.
    QColor centre(PlanFixture& item)
    {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 100, 100), scene.sceneRect());
        painter.end();
        return image.pixelColor(50 + int(item.pos().x()), 50 + int(item.pos().y()));
    }

    PlanFixture* addItem(Archive::ObjectId instanceId)
    {
        auto* item = new PlanFixture(&feedback);
        scene.addItem(item);
        item->setFixtureInstance(*Archive::findObject<FixtureInstance>(instanceId, dbId));
        return item;
    }

    QGraphicsScene scene;
    PlanFeedback feedback;
};

TEST_F(PlanFixtureTest, FillsFollowSpaceSelectionAndFeedback)
{
    const auto model = addModel(4, {elementWith({0})});
    const auto fixture = addFixture(model);
    const auto plain = addInstance(fixture, addSpace(0));
    PlanFixture* item = addItem(plain);
    ASSERT_NE(item->renderer(), nullptr);
    EXPECT_EQ(item->fixtureId(), fixture);
    EXPECT_EQ(centre(*item), QColor(Qt::white));

    // Pure red at 25 % over white.
    const auto redSpace = addSpace(0xFFFF0000);
    const auto tinted = addInstance(fixture, redSpace);
    PlanFixture* tintedItem = addItem(tinted);
    tintedItem->setPos(30, 30);
    EXPECT_EQ(centre(*tintedItem), QColor(255, 191, 191));

    item->setSelected(true);
    EXPECT_EQ(centre(*item), QColor(10, 20, 200));
    // A dimmed selected item shows no selection.
    item->setDimmed(true);
    item->setOpacity(1.0);
    EXPECT_EQ(centre(*item), QColor(Qt::white));
    item->setDimmed(false);

    // With feedback on, the element's live colour fills it, selected or not.
    const std::uint32_t element = elementsOf(fixture)[0];
    setValue(element, 0, percent(0));
    feedback.activate(dbId);
    item->renderer()->setFeedbackEnabled(true);
    EXPECT_EQ(centre(*item), QColor(Qt::black));
    setValue(element, 0, percent(100));
    feedback.element(element)->notify(0);
    item->refreshFeedback();
    EXPECT_EQ(centre(*item), QColor(Qt::white));
    feedback.deactivate();
}

TEST(PlanFixtureRenderers, ElementsUnderThreePixelsLoseTheirOutlines)
{
    // A 10 x 10 grid of 100-unit cells; its centre is a corner of four cells.
    std::vector<FixtureModelSpec::GeometryPoint> geometry;
    for (int row = 0; row < 10; ++row)
        for (int column = 0; column < 10; ++column)
            geometry.emplace_back(column * 65536, row * 65536);
    FixtureModelSpec model = modelOf(4, geometry);
    QGraphicsScene scene;
    auto* grid = new PlanFixture(nullptr);
    scene.addItem(grid);
    grid->setFixtureModel(model, false);
    grid->setElementSize(ElementSize{100, 100});
    const auto centreAt = [&](double sceneSize) {
        QImage image(100, 100, QImage::Format_ARGB32);
        image.fill(Qt::gray);
        QPainter painter(&image);
        scene.render(&painter, QRectF(0, 0, 100, 100),
                     QRectF(-sceneSize / 2, -sceneSize / 2, sceneSize, sceneSize));
        painter.end();
        return image.pixelColor(50, 50);
    };
    // 100 units on 100 pixels: the cells' outlines meet at the centre.
    EXPECT_EQ(centreAt(100), QColor(Qt::black));
    // 2.5 pixels a cell: filled cells without outlines.
    EXPECT_EQ(centreAt(4000), QColor(Qt::white));
}

TEST(PlanFixtureRenderers, MoreCellsThanElementIdsAreDrawnWithoutIds)
{
    Composite renderer(nullptr, nullptr);
    const std::vector<std::uint32_t> ids{21};
    renderer.setModel(modelOf(4, {{0, 0}, {65536, 0}, {131072, 0}}), true, ElementSize{10, 10},
                      &ids);
    renderer.setFeedbackEnabled(true);
    EXPECT_EQ(renderer.elementAt(QPointF(25, 5), QTransform()), PlanFixtureRenderer::noElement);
    const auto all =
        renderer.elementsIn(QRectF(-5, -5, 50, 20), QTransform(), Qt::IntersectsItemShape);
    EXPECT_EQ(all.count(), 1u);
    QImage image(40, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    renderer.paintItem(&painter, QPalette(), false, true);
}

TEST_F(PlanFixtureTest, AnInstanceWithoutFixtureOrModelHasNoRenderer)
{
    const auto space = addSpace(0);
    const auto withoutModel = addInstance(addFixture(9999), space);
    const auto withoutFixture = addInstance(8888, space);
    for (Archive::ObjectId instance : {withoutModel, withoutFixture}) {
        PlanFixture* item = addItem(instance);
        EXPECT_EQ(item->renderer(), nullptr);
        EXPECT_TRUE(item->boundingRect().isEmpty());
        item->refreshFeedback();
        item->setHighlightState(3);
        centre(*item);
    }
}
