// The touch-station images the engine loads at start ("vlrn:/images/gnv5.svg", "gnv8.svg" and
// "zazo.svg") come with the application's theme: in both themes each is a valid drawing shaped
// like its device (the two wall panels landscape, the hand-held touch app portrait), and making
// the engine reports no file it could not open.
#include "widgets/theme_resources.h"

#include "appengine/tovik_app_engine.h"

#include <QDir>
#include <QSvgRenderer>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

QStringList& capturedMessages()
{
    static QStringList messages;
    return messages;
}

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedMessages() << message;
}

TEST(StationImages, TheEngineLoadsTheThemesDrawingsOfTheThreeStations)
{
    registerThemeResources();
    const QStringList saved = QDir::searchPaths(QStringLiteral("vlrn"));
    for (const QString& theme : {QStringLiteral(":/dark"), QStringLiteral(":/light")}) {
        SCOPED_TRACE(theme.toStdString());
        QDir::setSearchPaths(QStringLiteral("vlrn"), {theme, QStringLiteral(":/")});
        capturedMessages().clear();
        const QtMessageHandler previous = qInstallMessageHandler(&captureMessage);
        auto engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        qInstallMessageHandler(previous);
        for (const QString& message : capturedMessages())
            EXPECT_FALSE(message.contains(QStringLiteral("Cannot open file")))
                << message.toStdString();

        const struct
        {
            int code;
            bool portrait;
        } stations[] = {{111, false}, {112, false}, {113, true}};
        for (const auto& station : stations) {
            SCOPED_TRACE(station.code);
            QSvgRenderer* image = engine->touchStationImageForDeviceType(station.code);
            ASSERT_NE(image, nullptr);
            ASSERT_TRUE(image->isValid());
            const QSize size = image->defaultSize();
            EXPECT_EQ(size.height() > size.width(), station.portrait)
                << size.width() << "x" << size.height();
        }
    }
    QDir::setSearchPaths(QStringLiteral("vlrn"), saved);
}

} // namespace
