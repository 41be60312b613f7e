#include "touch_project_screenshot.h"

#include "screenshot_file.h"

#include "touch/appengine/project_image_provider.h"
#include "touch/appengine/project_manager.h"
#include "touch/models/active_skin.h"
#include "touch/models/date_time_format.h"
#include "touch/models/project_model.h"
#include "touch/models/theme_manager.h"
#include "touch/qml_date_time_format.h"
#include "touch/qml_project_model.h"

#include <QBuffer>
#include <QPainter>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWidget>
#include <QQuickWindow>
#include <QString>

#include <cstdio>

namespace {

const char* const projectQml = R"(
import QtQuick 2.15
Rectangle {
    color: "#20242b"
    Column {
        x: 16; y: 16; spacing: 12
        Text { text: project.spacesPageName; color: "white"; font.pixelSize: 22; font.bold: true }
        Text {
            color: "#c0c8d0"; font.pixelSize: 16
            text: "Time format: " + dateTime.timeFormat() + "   Date format: " + dateTime.dateFormat()
        }
        Image { source: "image://projectImages/" + projectImageId; width: 320; height: 180 }
    }
}
)";

// A small drawn picture: a sky, a sun and a building.
QByteArray projectPicture()
{
    QImage image(640, 360, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 360);
    sky.setColorAt(0, QColor(0x3a, 0x6e, 0xc0));
    sky.setColorAt(1, QColor(0xf0, 0xa0, 0x60));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor(0xff, 0xe0, 0x70));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(480, 110), 50, 50);
    painter.setBrush(QColor(0x30, 0x34, 0x40));
    painter.drawRect(80, 150, 220, 210);
    painter.setBrush(QColor(0xff, 0xd8, 0x80));
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            painter.drawRect(100 + column * 50, 170 + row * 45, 28, 28);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

} // namespace

bool writeTouchProjectImage(const QString& folder)
{
    QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
    const QUuid imageId = QUuid::createUuid();
    auto data = std::make_unique<Touch::ProjectData>();
    data->pageNames[std::uint8_t(Touch::PageTemplateType::Spaces)] = QStringLiteral("Rooms");
    data->use12HourClock = true;
    data->images[imageId] = projectPicture();

    Touch::ProjectManager manager(nullptr);
    manager.load(std::move(data));
    Touch::V1::QmlProjectModel project(manager.projectModel(), manager.activeSkin(),
                                       manager.themeManager());
    Touch::V1::QmlDateTimeFormat dateTime(manager.dateTimeFormat());

    QQuickWidget view;
    view.engine()->addImageProvider(QStringLiteral("projectImages"),
                                    new Touch::ProjectImageProvider(manager.imageCache()));
    view.rootContext()->setContextProperty("project", &project);
    view.rootContext()->setContextProperty("dateTime", &dateTime);
    view.rootContext()->setContextProperty("projectImageId",
                                           imageId.toString(QUuid::WithoutBraces));
    view.setResizeMode(QQuickWidget::SizeRootObjectToView);
    view.setSource(
        QUrl(QStringLiteral("data:,") + QString(projectQml).toUtf8().toPercentEncoding()));
    if (view.status() != QQuickWidget::Ready) {
        std::fprintf(stderr, "the touch project did not load: %s\n",
                     qPrintable(view.errors().value(0).toString()));
        return false;
    }
    view.resize(480, 300);
    return writeWindowImage(view, folder + QStringLiteral("/touch-project.png"));
}
