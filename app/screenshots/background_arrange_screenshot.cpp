#include "background_arrange_screenshot.h"
#include "screenshot_file.h"

#include "app/tovik_app.h"

#include "plan/arrange_background_element_scene.h"
#include "plan/background_element_property_model.h"
#include "plan/project_background_element_model.h"

#include "appengine/tovik_app_engine.h"

#include "model/background_element.h"
#include "model/layout.h"

#include "archive/object_access.h"

#include "zelkor_widgets/plan_transform_controller.h"
#include "zelkor_widgets/plan_view.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A floor plan drawing: walls, a door arc and a tint of its own.
QString drawPlanImage(const QTemporaryDir& folder, int index, const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor::fromHsv(index * 70 % 360, 40, 250));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x38), 6));
    painter.drawRect(QRect(QPoint(10, 10), size - QSize(20, 20)));
    painter.drawLine(size.width() / 2, 10, size.width() / 2, size.height() * 2 / 3);
    painter.setPen(QPen(QColor(0x30, 0x30, 0x38), 2, Qt::DashLine));
    painter.drawArc(QRect(size.width() / 2 - 60, size.height() * 2 / 3 - 60, 120, 120), 0,
                    -90 * 16);
    painter.end();
    const QString path = folder.filePath(QStringLiteral("plan%1.png").arg(index));
    picture.save(path, "PNG");
    return path;
}

} // namespace

bool writeBackgroundArrangeImage(TovikApp& app, const QString& folder)
{
    TovikAppEngine* engine = app.engine();
    const auto layout = Archive::findObject<Layout>(0);
    if (!engine || !app.isProjectOpen() || !layout) {
        std::fprintf(stderr, "no project is open for background-arrange.png\n");
        return false;
    }
    const QSizeF canvas(layout->getSize());
    QTemporaryDir images;
    BackgroundElementPropertyModel properties(nullptr);
    ProjectBackgroundElementModel model(*engine, &properties);
    const QSize pictureSize(400, 300);
    const double scale = canvas.width() / 2.0 / pictureSize.width();
    const QPointF places[] = {QPointF(0, 0), QPointF(canvas.width() * 0.4, canvas.height() * 0.3),
                              QPointF(canvas.width() * 0.7, -canvas.height() * 0.1)};
    for (int i = 0; i < 3; ++i) {
        BackgroundElement element;
        element.setImageName(drawPlanImage(images, i, pictureSize));
        element.setScale(scale);
        element.setPosition(places[i]);
        element.setCropRect(QRectF(QPointF(), QSizeF(pictureSize)));
        model.addElement(element);
    }
    if (model.count() < 3) {
        std::fprintf(stderr, "the background images were not added for background-arrange.png\n");
        return false;
    }
    model.updateStyle();
    model.setSelection(model.idAt(0), BackgroundElementModel::Select);
    model.setSelection(model.idAt(2), BackgroundElementModel::Select);

    PlanTransformController controller;
    // Canvas units are millimetres: a whole canvas fits only far below 20 percent.
    controller.setZoomRange(0.5, 400);
    PlanView view;
    view.setTransformController(&controller);
    view.setScene(model.scene());
    view.resize(900, 620);
    view.show();
    QCoreApplication::processEvents();
    view.zoomToRect(QRectF(-canvas.width() * 0.1, -canvas.height() * 0.3, canvas.width() * 1.4,
                           canvas.height() * 1.5));
    return writeWindowImage(view, folder + QStringLiteral("/background-arrange.png"));
}
