// The fixture order overlay on the canvas of a real engine: markers on the ordered instances,
// one node per order step at the centre of its instances with spokes to them, and a path that
// is dotted across a gap in the numbering; entering and leaving the order editor switches it.
#include "canvas_input_test.h"
#include "canvas_tool_doubles.h"

#include "plan/fixture_order_items.h"
#include "plan/fixture_order_line_item.h"
#include "plan/fixture_order_node_item.h"

#include "appengine/usage_tracker.h"

#include <QPen>

#include <map>

namespace TovikPlanSceneTest {

namespace {

class RecordingOrderEditor : public QObject, public FixtureOrderCanvasTool
{
    Q_OBJECT
public:
    void selectNext() override {}
    void selectPrevious() override {}
    bitvector orderInstances() const override { return instances; }
    std::vector<int> orderSteps() const override { return steps; }
    bitvector fixturesAtPosition(int position) const override
    {
        bitvector fixtures(64);
        for (const auto& [fixture, at] : positions)
            if (at == position)
                fixtures.set(fixture);
        return fixtures;
    }
    Q_SIGNAL void orderChanged();

    bitvector instances = bitvector(64);
    std::vector<int> steps;
    std::map<Archive::ObjectId, int> positions;
};

} // namespace

class FixtureOrderItemsTest : public CanvasInputTest
{
protected:
    void registerServices() override
    {
        CanvasInputTest::registerServices();
        EngineServiceFactories::set(FixtureOrderCanvasTool::member, [this](TovikAppEngine&) {
            auto service = std::make_unique<ObjectService<RecordingOrderEditor>>();
            editor = &service->held;
            return std::unique_ptr<EngineService>(std::move(service));
        });
    }

    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildCanvas();
        // The usage records answer the instances of each fixture.
        edit([] { UsageTracker::activateProject(); });
        for (const Archive::ObjectId id : {instanceA, instanceB, instanceC})
            editor->instances.set(id);
    }

    // Orders A, B and C at the positions given and opens the editor.
    void order(int a, int b, int c)
    {
        editor->positions = {{fixtureA, a}, {fixtureB, b}, {fixtureC, c}};
        std::vector<int> used{a, b, c};
        std::sort(used.begin(), used.end());
        used.erase(std::unique(used.begin(), used.end()), used.end());
        editor->steps.clear();
        int last = 0;
        for (const int at : used) {
            if (at != last + 1)
                editor->steps.push_back(-1);
            editor->steps.push_back(at);
            last = at;
        }
    }

    FixtureOrderItems& overlay() { return scene().fixtureOrderItems(); }
    QPointF originOf(Archive::ObjectId instance)
    {
        return scene().fixtureItem(instance)->mapToScene(QPointF(0, 0));
    }

    // The pen styles of the path lines (width 4), in order.
    std::vector<Qt::PenStyle> pathStyles()
    {
        std::vector<Qt::PenStyle> styles;
        for (const auto& line : overlay().lines())
            if (line->pen().widthF() > 3)
                styles.push_back(line->pen().style());
        return styles;
    }

    RecordingOrderEditor* editor = nullptr;
};

TEST_F(FixtureOrderItemsTest, ThePathIsDottedAcrossAGap)
{
    struct Case
    {
        int a, b, c;
        std::vector<Qt::PenStyle> path;
    };
    const Case cases[] = {{1, 2, 3, {Qt::SolidLine, Qt::SolidLine}},
                          {1, 2, 5, {Qt::SolidLine, Qt::DotLine}},
                          {3, 4, 5, {Qt::SolidLine, Qt::SolidLine}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.c);
        order(c.a, c.b, c.c);
        post<ActivateFixtureOrderEditorEvent>();
        EXPECT_EQ(overlay().markers().size(), 3u);
        EXPECT_EQ(overlay().stepNodes().size(), 3u);
        EXPECT_EQ(pathStyles(), c.path) << "nothing before the first step";
        EXPECT_EQ(overlay().lines().size(), 5u) << "three spokes and two path segments";
        post<DeactivateFixtureOrderEditorEvent>();
        EXPECT_TRUE(overlay().markers().empty());
        EXPECT_TRUE(overlay().lines().empty());
    }
}

TEST_F(FixtureOrderItemsTest, SharedPositionsShareOneNode)
{
    order(1, 1, 2);
    post<ActivateFixtureOrderEditorEvent>();
    ASSERT_EQ(overlay().stepNodes().size(), 2u);
    EXPECT_EQ(overlay().stepNodes()[0]->pos(), (originOf(instanceA) + originOf(instanceB)) / 2);
    EXPECT_EQ(overlay().lines().size(), 4u) << "two spokes, one of zero length, one segment";
    const FixtureOrderNodeItem& node = *overlay().stepNodes()[0];
    EXPECT_EQ(node.rect(), QRectF(-5, -5, 10, 10));
    EXPECT_EQ(node.zValue(), 12);
    EXPECT_TRUE(node.flags() & QGraphicsItem::ItemIgnoresTransformations);
    EXPECT_EQ(overlay().markers()[0]->rect(), QRectF(-3, -3, 6, 6));
    EXPECT_EQ(overlay().markers()[0]->zValue(), 11);
    for (const auto& line : overlay().lines()) {
        EXPECT_EQ(line->zValue(), 10);
        EXPECT_TRUE(line->pen().isCosmetic());
    }
}

TEST_F(FixtureOrderItemsTest, AnOrderChangeRedrawsThePathAndKeepsTheMarkers)
{
    order(1, 2, 3);
    post<ActivateFixtureOrderEditorEvent>();
    const FixtureOrderNodeItem* marker = overlay().markers()[0].get();
    order(1, 2, 6);
    emit editor->orderChanged();
    EXPECT_EQ(pathStyles(), (std::vector<Qt::PenStyle>{Qt::SolidLine, Qt::DotLine}));
    EXPECT_EQ(overlay().markers()[0].get(), marker);
    // Steps without instances on the canvas are passed over.
    editor->steps = {1, 7, 8};
    emit editor->orderChanged();
    EXPECT_EQ(overlay().stepNodes().size(), 1u);
    EXPECT_TRUE(pathStyles().empty());
}

} // namespace TovikPlanSceneTest

#include "fixture_order_items_test.moc"
