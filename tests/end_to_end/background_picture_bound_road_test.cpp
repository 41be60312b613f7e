// Projects whose background picture a header or a stored crop makes far larger than the
// program's bound, each made with the program's own background command and saved, as a
// project received from someone else would be, then opened through the program's open path: a
// small picture under a crop of 20,000 and 200,000 pixels or none, an interlaced colour PNG, a
// grey PNG, a colour PNG and a 16-bit PNG far larger than any screen, top-down and bottom-up
// BMPs, and a run-length BMP that cannot be read within the bound. Each opens within the bound
// with the plan showing its picture, or, for the refused one, without it and with a notice. The
// same pictures chosen on "Select an image" reach the crop page within the bound, or are refused
// there with their size and form.
#include "program_road.h"

#include "commands/create_background_element_command.h"
#include "commands/tovik_undo_manager.h"
#include "helpers/browse_for_canvas_image_helper_page.h"
#include "helpers/canvas_properties_helper_page.h"
#include "helpers/configure_canvas_helper.h"
#include "helpers/configure_canvas_property_widget.h"
#include "helpers/set_image_clip_rect_helper_page.h"
#include "model/background_element.h"
#include "model/layout.h"
#include "plan/edit_background_element_scene.h"
#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"
#include "widgets/card_button.h"

#include "support/bmp_row_writer.h"
#include "support/helper_overlays.h"
#include "support/peak_memory.h"
#include "support/png_row_writer.h"

#include "archive/const_object_ptr.h"
#include "zelkor_core/image_file_picture.h"
#include "zelkor_core/image_layer.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace background_picture_bound_road {

using namespace EndToEnd;

// What opening a project may grow the process by, in kilobytes; a project whose picture is
// 64 x 48 pixels far less.
constexpr std::int64_t peakGrowthBoundKilobytes = 400 * 1024;
constexpr std::int64_t smallPictureGrowthKilobytes = 32 * 1024;

// A floor plan's look: white with a dark frame and grid lines every 500 pixels.
bool onLine(int x, int y, int width, int height)
{
    return x < 20 || y < 20 || x >= width - 20 || y >= height - 20 || x % 500 < 3 || y % 500 < 3;
}

bool writePng(const QString& path, int side, int colourType, int bitDepth, bool interlaced)
{
    PngRowWriter::Form form;
    form.colourType = colourType;
    form.bitDepth = bitDepth;
    form.interlaced = interlaced;
    const int channels = colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    const int bytes = bitDepth / 8;
    return PngRowWriter::write(path, side, side, form, [=](int y, unsigned char* row) {
        for (int x = 0; x < side; ++x) {
            const unsigned char value = onLine(x, y, side, side) ? 30 : 240;
            std::memset(row + std::size_t(x) * channels * bytes, value,
                        std::size_t(channels * bytes));
        }
    });
}

bool writeBmp(const QString& path, int side, bool topDown)
{
    const QVector<QRgb> palette{qRgb(240, 240, 240), qRgb(30, 30, 30)};
    return BmpRowWriter::write(path, side, side, 8, topDown, palette,
                               [side](int y, unsigned char* row) {
                                   for (int x = 0; x < side; ++x)
                                       row[x] = onLine(x, y, side, side) ? 1 : 0;
                               });
}

bool writeRunLengthBmpHeader(const QString& path, int side)
{
    QByteArray bytes = BmpRowWriter::header(side, side, 8, false, QVector<QRgb>(256, 0), 1);
    bytes.append(QByteArray(64, '\0'));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

struct Background
{
    const char* name;
    std::function<bool(const QString&)> write;
    QSize picture;
    // The stored crop; one of 0 x 0 is the whole picture, as in a project of an older version.
    QRectF crop;
    bool refused = false;
};

std::vector<Background> backgrounds()
{
    const auto small = [](const QString& path) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(qRgb(200, 120, 60));
        return picture.save(path, "PNG");
    };
    return {
        {"small-crop-20000.png", small, QSize(64, 48), QRectF(0, 0, 20000, 20000)},
        {"small-crop-200000.png", small, QSize(64, 48), QRectF(0, 0, 200000, 200000)},
        {"small-empty-crop.png", small, QSize(64, 48), QRectF(0, 0, 0, 0)},
        {"interlaced-12000.png",
         [](const QString& path) { return writePng(path, 12000, PNG_COLOR_TYPE_RGB, 8, true); },
         QSize(12000, 12000), QRectF(0, 0, 12000, 12000)},
        {"grey-24000.png",
         [](const QString& path) { return writePng(path, 24000, PNG_COLOR_TYPE_GRAY, 8, false); },
         QSize(24000, 24000), QRectF(0, 0, 24000, 24000)},
        {"colour-30000.png",
         [](const QString& path) { return writePng(path, 30000, PNG_COLOR_TYPE_RGB, 8, false); },
         QSize(30000, 30000), QRectF(0, 0, 30000, 30000)},
        {"colour-16-bit-8000.png",
         [](const QString& path) { return writePng(path, 8000, PNG_COLOR_TYPE_RGB, 16, false); },
         QSize(8000, 8000), QRectF(0, 0, 8000, 8000)},
        {"top-down-8000.bmp", [](const QString& path) { return writeBmp(path, 8000, true); },
         QSize(8000, 8000), QRectF(0, 0, 8000, 8000)},
        {"bottom-up-8000.bmp", [](const QString& path) { return writeBmp(path, 8000, false); },
         QSize(8000, 8000), QRectF(0, 0, 8000, 8000)},
        {"run-length-9000.bmp",
         [](const QString& path) { return writeRunLengthBmpHeader(path, 9000); }, QSize(9000, 9000),
         QRectF(0, 0, 9000, 9000), true},
    };
}

TEST(BackgroundPictureBoundRoad, EveryProjectOpensWithinTheBoundShowingItsPictureOrANotice)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());

    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    const int side = maximumPictureSide();
    for (const Background& background : backgrounds()) {
        SCOPED_TRACE(background.name);
        const QString picture = folder.filePath(QString::fromLatin1(background.name));
        ASSERT_TRUE(background.write(picture));
        const QString project = picture + QStringLiteral(".tsproj");

        // The project, as the program makes it: a new project, the background command with the
        // picture and its crop, saved.
        ASSERT_TRUE(openNewProject(run));
        ProgramRoad road(run);
        BackgroundElement element;
        element.setImageName(picture);
        element.setScale(1.0);
        element.setCropRect(background.crop);
        auto command = std::make_unique<CreateBackgroundElementCommand>(
            element, getArrayIdForType<Layout>(), 0);
        CreateBackgroundElementCommand* created = command.get();
        ASSERT_TRUE(road.undo().push(command));
        const std::uint32_t elementId = created->elementId();
        ASSERT_NE(elementId, Archive::INVALID_OBJECT);
        run.ui->savePath = project;
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
        ASSERT_TRUE(QFile::remove(picture));
        run.ui->messages.clear();

        std::int64_t growth = 0;
        {
            const PeakMemory peak;
            ASSERT_TRUE(openRecentShown(run, project));
            settle();
            growth = peak.growthKilobytes();
        }
        const std::int64_t bound = background.picture.width() < 100 ? smallPictureGrowthKilobytes
                                                                    : peakGrowthBoundKilobytes;
        EXPECT_LT(growth, bound + PeakMemory::quarantineKilobytes)
            << "the peak grew by " << growth << " kB";

        const auto stored =
            Archive::ConstObjectPtr<BackgroundElement>::find(elementId, road.dbId());
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->getCropRect(), element.getCropRect()) << "the stored crop changed";
        TovikPlanScene* plan = enginePlanScene(road.engine());
        ASSERT_NE(plan, nullptr);
        const std::shared_ptr<ImageLayer> layer = plan->backgroundLayer(elementId);
        ASSERT_NE(layer, nullptr);
        const QStringList refused = plan->refusedBackgroundPictures();
        if (background.refused) {
            EXPECT_TRUE(layer->pixmap().isNull());
            EXPECT_EQ(layer->rect().size(), QSizeF(0, 0));
            ASSERT_EQ(refused.size(), 1);
            EXPECT_TRUE(refused.front().contains(QStringLiteral("9,000 x 9,000")));
            bool noticed = false;
            for (const RecordedMessage& message : run.ui->messages)
                noticed =
                    noticed || (message.title == QStringLiteral("Background image not shown") &&
                                message.informativeText == refused.front());
            EXPECT_TRUE(noticed) << "no notice of the picture left out";
        } else {
            EXPECT_TRUE(refused.isEmpty());
            EXPECT_FALSE(layer->pixmap().isNull());
            EXPECT_LE(layer->pixmap().width(), side);
            EXPECT_LE(layer->pixmap().height(), side);
            const QSize shown =
                background.crop.isEmpty() ? background.picture : background.crop.size().toSize();
            EXPECT_EQ(layer->imageSize(), shown);
            EXPECT_EQ(layer->rect().size(), QSizeF(shown));
            EXPECT_TRUE(run.ui->messages.isEmpty());
        }
        run.app->setProjectModified(false);
        ASSERT_TRUE(run.app->closeCurrentProject());
        QFile::remove(project);
    }
}

// The same pictures chosen on "Select an image" (a 64 x 48 one has no crop there): Next takes
// each to the crop page within the bound, its full size shown and its picture held reduced, or
// refuses it with its size and form and stays.
TEST(BackgroundPictureBoundRoad, EveryPictureChosenOnSelectAnImageStaysWithinTheBound)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    AppRun run({}, AppRun::EditsMarkModified);
    ASSERT_TRUE(run.waitForLaunch());
    ASSERT_TRUE(openNewProject(run));
    ProgramRoad road(run);
    const int side = maximumPictureSide();
    for (const Background& background : backgrounds()) {
        if (background.picture.width() < 100)
            continue;
        SCOPED_TRACE(background.name);
        const QString picture = folder.filePath(QString::fromLatin1(background.name));
        ASSERT_TRUE(background.write(picture));
        std::int64_t growth = 0;
        {
            const PeakMemory peak;
            ConfigureCanvasHelper helper(road.engine(), run.app->mainWindow());
            helper.open();
            QTest::mouseClick(helper.propertiesPage()->propertyWidget()->backgroundCard(),
                              Qt::LeftButton);
            ASSERT_EQ(helper.getCurrentPage(), helper.browsePage());
            helper.browsePage()->setFilePath(picture);
            helper_overlays::OverlayAnswer notice;
            notice.click = QStringLiteral("OK");
            helper_overlays::answerOverlay(notice);
            QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
            if (background.refused) {
                EXPECT_TRUE(notice.shown);
                const QString told = notice.texts.join(QLatin1Char('\n'));
                EXPECT_TRUE(told.contains(QStringLiteral("The image cannot be read")));
                EXPECT_TRUE(told.contains(QStringLiteral("9,000 x 9,000"))) << told.toStdString();
                EXPECT_EQ(helper.getCurrentPage(), helper.browsePage());
            } else {
                EXPECT_FALSE(notice.shown) << notice.texts.join(QLatin1Char(' ')).toStdString();
                if (helper.getCurrentPage() != helper.clipPage())
                    QTest::mouseClick(helper.nextButton(), Qt::LeftButton);
                ASSERT_EQ(helper.getCurrentPage(), helper.clipPage());
                const std::shared_ptr<ImageLayer> layer = helper.editScene()->imageLayer();
                EXPECT_EQ(layer->imageSize(), background.picture);
                EXPECT_EQ(helper.editScene()->sceneRect(),
                          QRectF(QPointF(0, 0), background.picture));
                EXPECT_FALSE(layer->pixmap().isNull());
                EXPECT_LE(layer->pixmap().width(), side);
                EXPECT_LE(layer->pixmap().height(), side);
            }
            growth = peak.growthKilobytes();
        }
        EXPECT_LT(growth, peakGrowthBoundKilobytes + PeakMemory::quarantineKilobytes)
            << "the peak grew by " << growth << " kB";
        QFile::remove(picture);
        settle();
    }
    run.app->setProjectModified(false);
    EXPECT_TRUE(run.app->closeCurrentProject());
}

} // namespace background_picture_bound_road
