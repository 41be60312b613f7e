#include "landing_screenshot.h"

#include "screenshot_file.h"

#include "widgets/landing_widget.h"

#include "appengine/tovik_app_engine.h"

#include <QString>
#include <QVBoxLayout>
#include <QWidget>

QWidget* createLandingFrame(TovikAppEngine& engine, RecentFiles& recentFiles)
{
    auto* frame = new QWidget;
    frame->setWindowTitle(QStringLiteral("Tessaro"));
    frame->resize(screenshotFrameWidth, screenshotFrameHeight);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new LandingWidget(recentFiles, engine.onlineNotificationMonitor(),
                                        engine.announcementDatabase(), frame));
    return frame;
}

bool writeLandingImage(QWidget& landingFrame, const QString& folder)
{
    return writeWindowImage(landingFrame, folder + QStringLiteral("/landing.png"));
}
