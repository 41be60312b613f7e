// The fixture template preview: its size, the element layout in flow order, the patch point
// starts and the flow path, drawn from the builder that owns it.
#include "plan/fixture_template_preview_scene.h"

#include "fixture_library/fixture_template_builder.h"
#include "fixture_library/fixture_template_store.h"

#include "support/test_files.h"
#include <QTemporaryDir>

#include <QGraphicsRectItem>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using Builder = FixtureTemplateBuilder;

namespace {

class FixtureTemplatePreviewSceneTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Builder::setPreviewSceneFactory(&FixtureTemplatePreviewScene::create);
        builder = std::make_unique<Builder>();
        Builder::setPreviewSceneFactory(nullptr);
        scene = dynamic_cast<FixtureTemplatePreviewScene*>(builder->previewScene());
        ASSERT_NE(scene, nullptr);
    }

    // A 4 x 2 grid of 10 x 10 elements, 5 apart in a row, from the top-left corner in a
    // horizontal snake, two elements per patch point.
    void makeGrid()
    {
        builder->setValue(Builder::ElementWidth, 10u);
        builder->setValue(Builder::ElementHeight, 10u);
        builder->setValue(Builder::GapHorizontal, 5u);
        builder->setValue(Builder::Columns, 4u);
        builder->setValue(Builder::Rows, 2u);
        builder->setValue(Builder::PatchMode, 0u);
        builder->setElementsPerPoint(2);
    }

    std::unique_ptr<Builder> builder;
    FixtureTemplatePreviewScene* scene = nullptr;
};

TEST_F(FixtureTemplatePreviewSceneTest, OnlyAnInstalledFactoryMakesAPreview)
{
    Builder without;
    EXPECT_EQ(without.previewScene(), nullptr);
}

TEST_F(FixtureTemplatePreviewSceneTest, TheSceneCoversTheGrid)
{
    makeGrid();
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 55, 20));
    builder->setValue(Builder::GapVertical, 2u);
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 55, 22));
}

TEST_F(FixtureTemplatePreviewSceneTest, ElementsFollowTheFlowAndMarkPointStarts)
{
    makeGrid();
    const FixtureTemplatePreviewScene::Layout layout = scene->layout();
    // Elements 0, 2, 4 and 6 start patch points.
    EXPECT_EQ(layout.pointStarts,
              (QVector<QRectF>{QRectF(0, 0, 10, 10), QRectF(30, 0, 10, 10), QRectF(45, 10, 10, 10),
                               QRectF(15, 10, 10, 10)}));
    EXPECT_EQ(layout.plain, (QVector<QRectF>{QRectF(15, 0, 10, 10), QRectF(45, 0, 10, 10),
                                             QRectF(30, 10, 10, 10), QRectF(0, 10, 10, 10)}));
    // Along the first row, down, and back along the second.
    ASSERT_EQ(layout.path.size(), 7);
    EXPECT_EQ(layout.path[0], QLineF(5, 5, 20, 5));
    EXPECT_EQ(layout.path[3], QLineF(50, 5, 50, 15));
    EXPECT_EQ(layout.path[6], QLineF(20, 15, 5, 15));
}

TEST_F(FixtureTemplatePreviewSceneTest, TheBackgroundDrawsTheElements)
{
    makeGrid();
    QImage image(55, 20, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    scene->render(&painter, QRectF(0, 0, 55, 20), scene->sceneRect());
    painter.end();
    // Inside a point start, inside a plain element, and in the gap.
    EXPECT_EQ(image.pixelColor(3, 3), QColor(255, 200, 200));
    EXPECT_EQ(image.pixelColor(18, 2), QColor(Qt::white));
    EXPECT_NE(image.pixelColor(12, 2), QColor(Qt::white));

    // An empty grid only fills the background.
    builder->setValue(Builder::Columns, 0u);
    QImage empty(10, 10, QImage::Format_ARGB32);
    QPainter emptyPainter(&empty);
    scene->render(&emptyPainter, QRectF(0, 0, 10, 10), QRectF(0, 0, 10, 10));
}

// A file read into the builder with its signals on updates the preview.
TEST_F(FixtureTemplatePreviewSceneTest, FollowsATemplateReadIntoTheBuilder)
{
    QTemporaryDir folder;
    const QString path = TestFiles::writeFile(
        folder.filePath(QStringLiteral("t.xml")),
        "<?StreamVersion 3?><FixtureTemplate name=\"T\"><ElementSize width=\"10\" "
        "height=\"20\"/><ArrayParameters><Dimensions width=\"3\" height=\"2\"/>"
        "</ArrayParameters></FixtureTemplate>");
    ASSERT_TRUE(loadFixtureTemplateInto(path, nullptr, *builder));
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 30, 40));
    EXPECT_EQ(scene->layout().plain.size() + scene->layout().pointStarts.size(), 6);
}

} // namespace
