// The application's canvas scene in a real engine: filled from the project at activation,
// following committed changes, and the space, scene and station items it shows.
#include "plan_scene_test.h"

#include "plan/plan_fixture_renderer.h"
#include "plan/scene_icon_set.h"
#include "plan/tovik_plan_fixture_item.h"
#include "plan/tovik_plan_scene_item.h"
#include "plan/tovik_plan_space_item.h"
#include "plan/tovik_plan_station_item.h"

#include "widgets/theme_resources.h"
#include "widgets/tovik_style.h"

#include "appengine/space_meta_data.h"

#include "model/background_element.h"
#include "model/layout.h"
#include "project/pendax_project_resource_manager.h"
#include "zelkor_core/image_layer.h"
#include "zelkor_core/layer_compositor.h"

#include <QApplication>
#include <QDir>
#include <QGraphicsEllipseItem>
#include <QImage>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QSvgRenderer>

namespace TovikPlanSceneTest {

TEST_F(PlanSceneTest, ActivationFillsTheSceneAndDeactivationEmptiesIt)
{
    ASSERT_NE(enginePlanScene(*engine), nullptr);
    ASSERT_NE(engineSceneIconSet(*engine), nullptr);
    buildProject();
    activate();
    EXPECT_EQ(scene().sceneRect(), QRectF(0, 0, 1000, 800));

    TovikPlanSpaceItem* root = scene().spaceItem(0);
    TovikPlanSpaceItem* outer = scene().spaceItem(1);
    TovikPlanSpaceItem* inner = scene().spaceItem(2);
    ASSERT_TRUE(root && outer && inner);
    EXPECT_EQ(outer->parentItem(), root);
    EXPECT_EQ(inner->parentItem(), outer);
    EXPECT_EQ(inner->scenePos(), QPointF(150, 150));

    TovikPlanSceneItem* staticScene = scene().sceneItem(0);
    ASSERT_NE(staticScene, nullptr);
    EXPECT_EQ(scene().sceneItem(1), nullptr) << "an Off scene gets no item";
    TovikPlanStationItem* station = scene().stationItem(0);
    ASSERT_NE(station, nullptr);

    struct KindCase
    {
        QGraphicsItem* item;
        int type;
        double z;
    };
    for (const KindCase& c : {KindCase{outer, 65537, 0}, KindCase{staticScene, 65538, 3},
                              KindCase{station, 65541, 2}}) {
        EXPECT_EQ(c.item->type(), c.type);
        EXPECT_EQ(c.item->zValue(), c.z);
    }
    EXPECT_EQ(staticScene->scenePos(), QPointF(110, 110));
    EXPECT_EQ(staticScene->spaceId(), 1u);
    EXPECT_EQ(station->scenePos(), QPointF(155, 155));
    EXPECT_TRUE(staticScene->toolTip().endsWith(QStringLiteral("\nStatic")));

    deactivate();
    EXPECT_EQ(scene().sceneRect(), QRectF());
    EXPECT_TRUE(scene().items().isEmpty());
    EXPECT_EQ(scene().spaceItem(1), nullptr);
}

TEST_F(PlanSceneTest, PickingPrefersTheInnermostSpaceAndAnyOtherItem)
{
    buildProject();
    activate();
    const SpaceMetaData* metaData = engineSpaceMetaData(*engine);
    ASSERT_NE(metaData, nullptr);
    ASSERT_GT(metaData->orderKey(2), metaData->orderKey(1));

    const QPointF inInner(180, 180);
    EXPECT_EQ(scene().itemAt(inInner, PlanItemKind::Space), scene().spaceItem(2));
    EXPECT_EQ(scene().itemAt(QPointF(400, 400), PlanItemKind::Space), scene().spaceItem(1));
    // The scene's disc lies over the station's, and both over the spaces.
    const unsigned spacesAndStations = PlanItemKind::Space | PlanItemKind::Station;
    EXPECT_EQ(scene().itemAt(QPointF(155, 155), PlanItemKind::All), scene().sceneItem(0));
    EXPECT_EQ(scene().itemAt(QPointF(155, 155), spacesAndStations), scene().stationItem(0));
    EXPECT_EQ(scene().itemAt(QPointF(155, 155), PlanItemKind::Space), scene().spaceItem(2));

    // A marked preview is passed over.
    scene().stationItem(0)->setData(planPreviewItemKey, true);
    EXPECT_EQ(scene().itemAt(QPointF(155, 155), spacesAndStations), scene().spaceItem(2));

    EXPECT_EQ(scene().spaceAt(inInner), 2u);
    EXPECT_EQ(scene().spaceAt(QPointF(-50, -50)), Archive::INVALID_OBJECT);
}

TEST_F(PlanSceneTest, MovingASpaceMovesWhatLiesInItAndItsSubSpaces)
{
    buildProject();
    activateWatched();
    edit([] { Archive::editObject<Space>(1)->setLocation(SpaceLocation(0, QPointF(200, 100))); });
    EXPECT_EQ(scene().spaceItem(1)->pos(), QPointF(200, 100));
    EXPECT_EQ(scene().spaceItem(2)->scenePos(), QPointF(250, 150));
    EXPECT_EQ(scene().sceneItem(0)->scenePos(), QPointF(210, 110));
    EXPECT_EQ(scene().stationItem(0)->scenePos(), QPointF(255, 155));

    // Recolouring space 1 tints its own scene, not the station of the sub-space.
    const QColor stationColour = scene().stationItem(0)->fillColour();
    edit([] { Archive::editObject<Space>(1)->setColour(0xFF0000FF); });
    EXPECT_EQ(scene().sceneItem(0)->fillColour(), QColor(191, 191, 255));
    EXPECT_EQ(scene().stationItem(0)->fillColour(), stationColour);
}

TEST_F(PlanSceneTest, ASpaceMadeWithItsParentFindsItWhenTheEditEnds)
{
    buildProject();
    activateWatched();
    edit([] {
        // The child comes first in id order, before its parent's item exists.
        addSpace(3, 4, QPointF(10, 10), QRectF(0, 0, 20, 20), red);
        addSpace(4, 0, QPointF(600, 100), QRectF(0, 0, 200, 200), red);
    });
    ASSERT_TRUE(scene().spaceItem(3) && scene().spaceItem(4));
    EXPECT_EQ(scene().spaceItem(3)->parentItem(), scene().spaceItem(4));
    EXPECT_EQ(scene().spaceItem(3)->scenePos(), QPointF(610, 110));
    EXPECT_EQ(scene().spaceStore().pendingParentCount(), 0u);

    edit([] { Archive::removeObject(45, Archive::findObject(45, 3)); });
    EXPECT_EQ(scene().spaceItem(3), nullptr);
    EXPECT_NE(scene().spaceItem(4), nullptr);
}

TEST_F(PlanSceneTest, ScenesAndStationsFollowTheirObjects)
{
    buildProject();
    activateWatched();
    edit([] {
        addScene(2, Scene::Timeline, SpaceLocation(0, QPointF(700, 700)));
        Archive::editObject<Scene>(0)->setLocation(SpaceLocation(2, QPointF(0, 0)));
        Archive::removeObject(50, Archive::findObject(50, 0));
    });
    ASSERT_NE(scene().sceneItem(2), nullptr);
    EXPECT_EQ(scene().sceneItem(2)->scenePos(), QPointF(700, 700));
    EXPECT_EQ(scene().sceneItem(0)->scenePos(), QPointF(150, 150));
    EXPECT_EQ(scene().sceneItem(0)->spaceId(), 2u);
    EXPECT_EQ(scene().stationItem(0), nullptr);
    // Scene type changes to Off drop the item.
    edit([] { Archive::editObject<Scene>(2)->setType(Scene::Off); });
    EXPECT_EQ(scene().sceneItem(2), nullptr);
}

TEST_F(PlanSceneTest, LayoutBackgroundFollowsTheThemeOnlyWhenUnset)
{
    buildProject();
    activateWatched();
    EXPECT_EQ(scene().backgroundColour(), scene().palette().color(QPalette::Base));
    edit([] { Archive::editObject<Layout>(0)->setBackgroundColour(0xFF102030); });
    EXPECT_EQ(scene().backgroundColour(), QColor(0x10, 0x20, 0x30));
    edit([] { Archive::editObject<Layout>(0)->setSize(QSize(2000, 900)); });
    EXPECT_EQ(scene().sceneRect(), QRectF(0, 0, 2000, 900));
}

// Three background elements: 0 and 1 show a 40 x 20 picture of the project's resources, 2 names
// an image the resources do not hold; the layout lists 0, 1, 2 and 7, which has no element.
class PlanBackgroundTest : public PlanSceneTest
{
protected:
    QUuid addImage()
    {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString path = QDir(folder()).filePath(QStringLiteral("floor.png"));
        EXPECT_TRUE(image.save(path));
        const QUuid uuid = QUuid::createUuid();
        edit([&] {
            auto manager = Archive::editObject<PendaxProjectResourceManager>(
                PendaxProjectResourceManager::fixedId);
            manager->addResource(2, uuid, path);
        });
        return uuid;
    }

    void buildBackgrounds()
    {
        const QUuid image = addImage();
        edit([image] {
            const struct
            {
                QUuid image;
                QPointF position;
                double scale;
                QRectF crop;
            } elements[] = {{image, QPointF(10, 20), 2.0, QRectF(0, 0, 40, 20)},
                            {image, QPointF(300, 0), 1.5, QRectF(10.4, 2.6, 20, 10)},
                            {QUuid::createUuid(), QPointF(5, 5), 1.0, QRectF(0, 0, 10, 10)}};
            for (const auto& e : elements) {
                auto element = Archive::ObjectPtr<BackgroundElement>::create();
                element->setImageId(e.image);
                element->setPosition(e.position);
                element->setScale(e.scale);
                element->setCropRect(e.crop);
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(51, id, element);
            }
            Archive::editObject<Layout>(0)->setBackgroundElementIds({0, 1, 2, 7});
        });
    }

    // The element ids in the compositor's order, bottom first.
    std::vector<Archive::ObjectId> stack()
    {
        std::vector<Archive::ObjectId> ids;
        for (const auto& layer : scene().compositor()->layers())
            for (Archive::ObjectId id = 0; id < 8; ++id)
                if (scene().backgroundLayer(id) == layer)
                    ids.push_back(id);
        return ids;
    }
};

TEST_F(PlanBackgroundTest, ListedElementsBecomeLayersInListOrderFirstAtTheBottom)
{
    buildProject();
    buildBackgrounds();
    activateWatched();
    EXPECT_EQ(stack(), (std::vector<Archive::ObjectId>{0, 1, 2}))
        << "the id without an element is skipped";
    EXPECT_EQ(scene().compositor()->layers().size(), 3u);

    const auto whole = scene().backgroundLayer(0);
    EXPECT_EQ(whole->scaleMode(), ImageLayer::Stretch);
    EXPECT_EQ(whole->rect(), QRectF(10, 20, 80, 40));
    EXPECT_FALSE(whole->pixmap().isNull());
    // Clip (10.4, 2.6, 20, 10) in whole pixels: from (10, 3) to (30, 13) less one.
    const auto clipped = scene().backgroundLayer(1);
    EXPECT_EQ(clipped->sourceRect(), QRect(QPoint(10, 3), QPoint(29, 12)));
    EXPECT_EQ(clipped->rect(), QRectF(300, 0, 30, 15));
    const auto missing = scene().backgroundLayer(2);
    ASSERT_NE(missing, nullptr);
    EXPECT_TRUE(missing->rect().isEmpty()) << "a missing image shows nothing";

    // Painting every layer, the missing one included, is harmless.
    QImage canvas(200, 100, QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    scene().compositor()->paint(&painter, QRectF(0, 0, 200, 100));
    painter.end();
    EXPECT_EQ(canvas.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(canvas.pixelColor(50, 40), QColor(Qt::blue));

    edit([] { Archive::editObject<BackgroundElement>(1)->setPosition(QPointF(400, 50)); });
    EXPECT_EQ(scene().backgroundLayer(1), clipped);
    EXPECT_EQ(clipped->rect(), QRectF(400, 50, 30, 15));

    scene().clearProject();
    EXPECT_TRUE(scene().compositor()->layers().empty());
    EXPECT_EQ(scene().backgroundLayer(0), nullptr);
}

TEST_F(PlanBackgroundTest, ReorderingTheListReordersTheLayersWithoutRecreatingThem)
{
    buildProject();
    buildBackgrounds();
    activateWatched();
    const auto first = scene().backgroundLayer(0);
    const auto second = scene().backgroundLayer(1);
    const auto third = scene().backgroundLayer(2);

    edit([] { Archive::editObject<Layout>(0)->setBackgroundElementIds({2, 0, 1}); });
    EXPECT_EQ(stack(), (std::vector<Archive::ObjectId>{2, 0, 1}));
    EXPECT_EQ(scene().backgroundLayer(0), first);
    EXPECT_EQ(scene().backgroundLayer(1), second);
    EXPECT_EQ(scene().backgroundLayer(2), third);

    edit([] { Archive::editObject<Layout>(0)->setBackgroundElementIds({1}); });
    EXPECT_EQ(stack(), (std::vector<Archive::ObjectId>{1}));
    EXPECT_EQ(scene().compositor()->layers().size(), 1u);
    EXPECT_EQ(scene().backgroundLayer(1), second);
    EXPECT_EQ(scene().backgroundLayer(0), nullptr);
}

TEST_F(PlanSceneTest, FixtureItemsFollowTheirInstancesAndFixtures)
{
    buildProject();
    Archive::ObjectId fixtureId = 0;
    Archive::ObjectId otherFixture = 0;
    Archive::ObjectId instanceId = 0;
    edit([&] {
        fixtureId = addFixture(QStringLiteral("Wash"));
        otherFixture = addFixture(QStringLiteral("Spot"));
        instanceId = addInstance(fixtureId, 2, QPointF(20, 20));
    });
    activateWatched();
    TovikPlanFixtureItem* item = scene().fixtureItem(instanceId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->type(), 65539);
    EXPECT_EQ(item->zValue(), 1);
    EXPECT_EQ(item->spaceId(), 2u);
    EXPECT_EQ(item->scenePos(), QPointF(170, 170));
    ASSERT_NE(item->renderer(), nullptr);
    const QString number = item->toolTip().section(QLatin1Char(':'), 0, 0);
    EXPECT_EQ(item->toolTip(), number + QStringLiteral(": Wash"));
    // A fixture above the spaces wins over them.
    EXPECT_EQ(scene().itemAt(QPointF(170, 170), PlanItemKind::Space | PlanItemKind::Fixture), item);
    // Moving a space moves the fixtures of its sub-spaces.
    edit([] { Archive::editObject<Space>(1)->setLocation(SpaceLocation(0, QPointF(110, 100))); });
    EXPECT_EQ(item->scenePos(), QPointF(180, 170));

    PlanFixtureRenderer* renderer = item->renderer();
    edit([&] {
        Archive::editObject<FixtureInstance>(instanceId)->setPosition(QPointF(30, 20));
        Archive::ObjectPtr<Fixture>::edit(fixtureId)->setUserName(QStringLiteral("Flood"));
    });
    EXPECT_EQ(item->scenePos(), QPointF(190, 170));
    EXPECT_EQ(item->renderer(), renderer) << "moving keeps the renderer";
    EXPECT_EQ(item->toolTip(), number + QStringLiteral(": Flood"));
    edit([&] { Archive::editObject<FixtureInstance>(instanceId)->setFixtureId(otherFixture); });
    EXPECT_EQ(item->fixtureId(), otherFixture);
    EXPECT_NE(item->renderer(), nullptr);

    // Simulation drawing reaches every item, and one built during it.
    scene().setFixtureSimulationActive(true);
    EXPECT_TRUE(scene().fixtureStore().isSimulationActive());
    edit([&] { Archive::removeObject(4, Archive::findObject(4, instanceId)); });
    EXPECT_EQ(scene().fixtureItem(instanceId), nullptr);
}

// ---- The items on their own ----

TEST_F(PlanSceneTest, DiscsTakeAQuarterOfTheSpaceColourOverWhite)
{
    TovikPlanSceneItem item(*engine);
    item.setSpaceColour(0);
    EXPECT_EQ(item.fillColour(), QColor(Qt::white));
    item.setSpaceColour(red);
    EXPECT_EQ(item.fillColour(), QColor(255, 191, 191));
    EXPECT_EQ(item.fillColour().alpha(), 255);
}

TEST_F(PlanSceneTest, GlowFollowsThePlayStateAndHidesWhileDimmed)
{
    TovikPlanSceneItem item(*engine);
    EXPECT_EQ(item.glow()->rect(), QRectF(-250, -250, 500, 500));
    auto glowColour = [&item] {
        const QGradient* gradient = item.glow()->brush().gradient();
        return gradient ? gradient->stops().first().second : QColor();
    };
    item.setPlayState(3);
    EXPECT_TRUE(item.glow()->isVisible());
    EXPECT_EQ(glowColour(), QColor(128, 128, 128));
    EXPECT_EQ(item.zValue(), 4);
    item.setPlayState(1);
    EXPECT_EQ(glowColour(),
              TovikStyle::colourOf(QApplication::style(), QPalette::Current, TovikStyle::Positive));
    item.setDimmed(true);
    EXPECT_FALSE(item.glow()->isVisible());
    item.setDimmed(false);
    EXPECT_TRUE(item.glow()->isVisible());
    item.setPlayState(0);
    EXPECT_FALSE(item.glow()->isVisible());
    EXPECT_EQ(item.zValue(), 3);
}

TEST_F(PlanSceneTest, PreviewItemsIgnorePositionUpdates)
{
    TovikPlanSceneItem preview(*engine);
    preview.setPreviewType(Scene::Dynamic);
    preview.setPos(5, 5);
    preview.updatePosition();
    EXPECT_EQ(preview.pos(), QPointF(5, 5));
    EXPECT_EQ(preview.objectId(), Archive::INVALID_OBJECT);
    TovikPlanStationItem station(*engine);
    station.setPos(7, 7);
    station.updatePosition();
    EXPECT_EQ(station.pos(), QPointF(7, 7));
    EXPECT_EQ(station.modelCode(), 255);
}

TEST(SceneIconSet, SelectedIconsFallBackToTheNormalOnes)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    QDir::setSearchPaths(QStringLiteral("vlrn"), {QStringLiteral(":/")});
    SceneIconSet icons;
    EXPECT_EQ(icons.renderer(Scene::Static, false), nullptr);
    icons.load();
    for (std::uint8_t type : {Scene::Static, Scene::Dynamic, Scene::Timeline}) {
        ASSERT_NE(icons.renderer(type, false), nullptr);
        EXPECT_TRUE(icons.renderer(type, false)->isValid());
        EXPECT_EQ(icons.renderer(type, true), icons.renderer(type, false));
    }
    EXPECT_EQ(icons.renderer(Scene::Off, false), nullptr);
    EXPECT_EQ(icons.renderer(Scene::None, true), nullptr);
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

// Paints the item alone into a white image.
QImage paintAlone(QGraphicsItem& item, const QRectF& area)
{
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-area.topLeft());
    QStyleOptionGraphicsItem option;
    item.paint(&painter, &option, nullptr);
    return image;
}

TEST_F(PlanSceneTest, ASubSpaceIsNotFilledByItsParentAndTheRootDrawsOnlyWhenActive)
{
    buildProject();
    activate();
    TovikPlanSpaceItem* outer = scene().spaceItem(1);
    const QPolygonF fill = outer->fillPolygon();
    EXPECT_FALSE(fill.containsPoint(QPointF(100, 100), Qt::OddEvenFill)) << "inside space 2";
    EXPECT_TRUE(fill.containsPoint(QPointF(300, 300), Qt::OddEvenFill));
    EXPECT_EQ(paintAlone(*outer, QRectF(0, 0, 400, 400)).pixelColor(100, 100), QColor(Qt::white));
    EXPECT_NE(paintAlone(*outer, QRectF(0, 0, 400, 400)).pixelColor(300, 300), QColor(Qt::white));

    TovikPlanSpaceItem* root = scene().spaceItem(0);
    const QImage idle = paintAlone(*root, QRectF(0, 0, 1000, 800));
    EXPECT_EQ(idle.pixelColor(1, 400), QColor(Qt::white));
    EXPECT_EQ(idle.pixelColor(500, 400), QColor(Qt::white));
    root->setHighlighted(true);
    // The two-pen outline: its contrast dashes show along the left edge.
    const QImage active = paintAlone(*root, QRectF(0, 0, 1000, 800));
    int marked = 0;
    for (int y = 0; y < 800; ++y)
        marked += active.pixelColor(0, y) != QColor(Qt::white);
    EXPECT_GT(marked, 100);
    EXPECT_EQ(active.pixelColor(500, 400), QColor(Qt::white)) << "still no fill";
}

TEST_F(PlanSceneTest, ContrastOutlinesStandOutAgainstTheSpaceColour)
{
    buildProject();
    activate();
    TovikPlanSpaceItem* outer = scene().spaceItem(1);
    outer->setSpaceColour(0xFF202020);
    EXPECT_EQ(outer->contrastColour(), QColor(Qt::white));
    outer->setSpaceColour(0xFFE0E0E0);
    EXPECT_EQ(outer->contrastColour(), QColor(Qt::black));
}

} // namespace TovikPlanSceneTest
