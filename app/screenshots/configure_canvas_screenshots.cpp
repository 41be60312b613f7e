#include "configure_canvas_screenshots.h"
#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "helpers/configure_canvas_helper.h"
#include "plan/background_element_property_model.h"
#include "plan/project_background_element_model.h"

#include "widgets/tovik_gui.h"
#include "widgets/util/helper/helper_page.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

bool writeCanvasHelperPage(ConfigureCanvasHelper& helper, QWidget& frame, HelperPageId page,
                           const char* name, const QString& folder)
{
    QApplication::processEvents();
    if (helper.pageId(helper.getCurrentPage()) != page) {
        std::fprintf(stderr, "configure canvas helper: page %d was not reached\n", page);
        return false;
    }
    return writeWindowImage(frame, folder + QLatin1Char('/') + QLatin1String(name));
}

// A plain floor plan: outer walls, two rooms and a door gap, drawn for the image pages.
QImage drawFloorPlan()
{
    QImage image(1200, 800, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QPen(Qt::black, 12, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawRect(60, 60, 1080, 680);
    painter.drawLine(520, 60, 520, 420);
    painter.drawLine(520, 520, 520, 740);
    painter.drawLine(60, 420, 380, 420);
    painter.setPen(QPen(Qt::gray, 2, Qt::DashLine));
    for (int x = 620; x < 1100; x += 120)
        painter.drawEllipse(QPoint(x, 240), 30, 30);
    painter.end();
    return image;
}

} // namespace

bool writeConfigureCanvasImages(TovikApp& app, const QString& folder)
{
    if (!app.engine() || !app.mainWindow() || !app.isProjectOpen()) {
        std::fprintf(stderr, "no project is open for the configure canvas images\n");
        return false;
    }
    QWidget& frame = *app.mainWindow();
    QWidget* previousParent = HelperWidget::defaultParent;
    HelperWidget::defaultParent = &frame;
    auto helper = std::make_unique<ConfigureCanvasHelper>(*app.engine(), nullptr);
    helper->open();

    bool ok = writeCanvasHelperPage(*helper, frame, ConfigureCanvasHelper::PropertiesPageId,
                                    "configure-canvas-properties.png", folder);
    helper->showPage(ConfigureCanvasHelper::BackgroundsPageId);
    ok = writeCanvasHelperPage(*helper, frame, ConfigureCanvasHelper::BackgroundsPageId,
                               "configure-canvas-backgrounds.png", folder) &&
         ok;
    helper->backgroundModel()->addAction()->trigger();
    ok = writeCanvasHelperPage(*helper, frame, ConfigureCanvasHelper::BrowsePageId,
                               "configure-canvas-image.png", folder) &&
         ok;
    QTemporaryDir images;
    const QString plan = images.filePath(QStringLiteral("floor-plan.png"));
    if (images.isValid() && drawFloorPlan().save(plan)) {
        auto* model = helper->propertyModel();
        model->setValue(BackgroundElementPropertyModel::ImagePath, plan);
        model->setValue(BackgroundElementPropertyModel::ScaleLine, QLineF(60, 760, 1140, 760));
        helper->showPage(ConfigureCanvasHelper::ScalePageId);
        ok = writeCanvasHelperPage(*helper, frame, ConfigureCanvasHelper::ScalePageId,
                                   "configure-canvas-scale.png", folder) &&
             ok;
        model->setValue(BackgroundElementPropertyModel::ClipRect, QRect(40, 40, 1120, 720));
        helper->showPage(ConfigureCanvasHelper::ClipPageId);
        ok = writeCanvasHelperPage(*helper, frame, ConfigureCanvasHelper::ClipPageId,
                                   "configure-canvas-crop.png", folder) &&
             ok;
    } else {
        std::fprintf(stderr, "configure canvas helper: the floor plan could not be written\n");
        ok = false;
    }
    // Cancel drops the image edit first, then closes the unchanged helper.
    helper->reject();
    helper->reject();
    helper.reset();
    HelperWidget::defaultParent = previousParent;
    QApplication::processEvents();
    return ok;
}
