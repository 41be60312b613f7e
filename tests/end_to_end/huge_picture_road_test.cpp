// A floor-plan scan far larger than any screen, chosen as the plan's background in the canvas
// helper of the program as main builds it: chosen, scaled, cropped, committed, shown on the plan,
// saved and reopened. Every picture of it that the program holds is reduced to the side a
// screen can use, so the process's memory stays within a bound, while the sizes, the crop and
// the project's copy of the file stay those of the full scan.
#include "program_road.h"

#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/configure_canvas_helper.h"
#include "helpers/configure_canvas_property_widget.h"
#include "helpers/set_image_clip_rect_helper_page.h"

#include "model/background_element.h"
#include "model/layout.h"
#include "plan/background_element_property_model.h"
#include "plan/edit_background_element_scene.h"
#include "plan/plan_engine_services.h"
#include "plan/project_background_element_model.h"
#include "plan/tovik_plan_scene.h"
#include "project/pendax_project_resource_manager.h"
#include "widgets/card_button.h"

#include "support/peak_memory.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/image_layer.h"

#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using namespace EndToEnd;

// A one-bit scan of 12,000 x 12,000 pixels, white with a black frame and grid lines. Held as
// one 32-bit picture it would take 576 MB; the program holds three of it on this road (the
// crop scene, the helper's list of images, the plan).
constexpr int scanSide = 12000;
// What the process may grow by over the road, in kilobytes.
constexpr std::int64_t peakGrowthBoundKilobytes = 400 * 1024;

QImage makeScan()
{
    QImage scan(scanSide, scanSide, QImage::Format_Mono);
    scan.setColor(0, qRgb(255, 255, 255));
    scan.setColor(1, qRgb(0, 0, 0));
    scan.fill(0);
    for (int y = 0; y < scanSide; ++y) {
        uchar* line = scan.scanLine(y);
        if (y < 40 || y >= scanSide - 40 || y % 1000 < 4) {
            std::fill(line, line + scan.bytesPerLine(), uchar(0xff));
            continue;
        }
        for (int x = 0; x < scanSide; x += 1000)
            line[x / 8] = uchar(0xf0);
    }
    return scan;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

// The layer's picture is reduced to the side, its size is the region's at full resolution.
void expectHeldReduced(const ImageLayer& layer, const QSize& size)
{
    EXPECT_EQ(layer.imageSize(), size);
    const QSize held = layer.pixmap().size();
    EXPECT_FALSE(held.isEmpty());
    EXPECT_LE(held.width(), maximumPictureSide());
    EXPECT_LE(held.height(), maximumPictureSide());
}

TEST(HugePictureRoad, AScanLargerThanAnyScreenIsHeldReducedFromChoosingToReopening)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString picture = folder.filePath(QStringLiteral("ground floor scan.png"));
    ASSERT_TRUE(makeScan().save(picture, "PNG"));
    const QByteArray pictureBytes = bytesOf(picture);
    ASSERT_FALSE(pictureBytes.isEmpty());
    const QString path = folder.filePath(QStringLiteral("Scan.tsproj"));

    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    TovikAppEngine& engine = road.engine();
    const PeakMemory peak;

    const QRect crop(1000, 2000, 9000, 8000);
    Archive::ObjectId element = Archive::INVALID_OBJECT;
    {
        ConfigureCanvasHelper helper(engine, run.app->mainWindow());
        helper.open();
        click(helper.propertiesPage()->propertyWidget()->backgroundCard());
        ASSERT_EQ(helper.getCurrentPage(), helper.browsePage());
        helper.browsePage()->setFilePath(picture);
        click(helper.nextButton());
        if (helper.getCurrentPage() != helper.clipPage())
            click(helper.nextButton());
        ASSERT_EQ(helper.getCurrentPage(), helper.clipPage());
        expectHeldReduced(*helper.editScene()->imageLayer(), QSize(scanSide, scanSide));
        EXPECT_EQ(helper.editScene()->sceneRect(), QRectF(0, 0, scanSide, scanSide));
        helper.clipPage()->leftBox()->setValue(crop.left());
        helper.clipPage()->topBox()->setValue(crop.top());
        helper.clipPage()->widthBox()->setValue(crop.width());
        helper.clipPage()->heightBox()->setValue(crop.height());
        click(helper.finishButton());
        ASSERT_EQ(helper.backgroundModel()->count(), 1);
        element = helper.backgroundModel()->idAt(0);
        expectHeldReduced(*helper.backgroundModel()->layer(element), crop.size());
        click(helper.finishButton());
        settle();
    }
    const auto shownOnPlan = [&](const char* when) {
        SCOPED_TRACE(when);
        TovikPlanScene* plan = enginePlanScene(engine);
        ASSERT_NE(plan, nullptr);
        const std::shared_ptr<ImageLayer> layer = plan->backgroundLayer(element);
        ASSERT_NE(layer, nullptr);
        expectHeldReduced(*layer, crop.size());
        const auto stored = Archive::ConstObjectPtr<BackgroundElement>::find(element, road.dbId());
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->getCropRect(), QRectF(crop));
        const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
            PendaxProjectResourceManager::fixedId, road.dbId());
        ASSERT_TRUE(resources);
        EXPECT_EQ(bytesOf(resources->path(stored->getImageId())), pictureBytes)
            << "the project's copy is not the chosen file";
    };
    shownOnPlan("after the helper");

    run.ui->savePath = path;
    ASSERT_TRUE(run.app->saveProject());
    ASSERT_TRUE(run.app->closeCurrentProject());
    ASSERT_TRUE(openRecentShown(run, path));
    settle();
    shownOnPlan("reopened");

    const std::int64_t growth = peak.growthKilobytes();
    EXPECT_LT(growth, peakGrowthBoundKilobytes + PeakMemory::quarantineKilobytes)
        << "the peak grew by " << growth << " kB";
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace
