// The landing page as the application shows it while no project is open: a LandingWidget over
// the engine's release monitor and announcements and the recent projects of the settings, in a
// top-level frame of the main window's default size.
#pragma once

class QString;
class QWidget;
class RecentFiles;
class TovikAppEngine;

// 1024 x 768, like the main window on first start.
constexpr int screenshotFrameWidth = 1024;
constexpr int screenshotFrameHeight = 768;

// The frame with the landing page filling it; the caller owns the frame.
QWidget* createLandingFrame(TovikAppEngine& engine, RecentFiles& recentFiles);
// Writes landing.png into the folder.
bool writeLandingImage(QWidget& landingFrame, const QString& folder);
