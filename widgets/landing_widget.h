// The page the main window shows while no project is open: one centred column, half as wide as
// the page, with the application logo, the New Project and Open Project cards, the recently
// opened projects, the software release and announcements cards and the version line.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QCoreApplication>
#include <QWidget>

class AnnouncementDatabase;
class AnnouncementsCardButton;
class CardButton;
class OnlineNotificationMonitor;
class QLabel;
class RecentFiles;
class RecentProjectsWidget;
class SoftwareReleaseCardButton;
class SvgView;

class LandingWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_DECLARE_TR_FUNCTIONS(LandingWidget)
public:
    // The logo, from the current theme's resources.
    static constexpr const char* logoPath = "vlrn:/images/app_logo.svg";

    LandingWidget(RecentFiles& recentFiles, OnlineNotificationMonitor& monitor,
                  AnnouncementDatabase& announcements, QWidget* parent = nullptr);

    void retranslate() override;

    // The application version, then the source revision in parentheses.
    static QString versionText();

protected:
    bool event(QEvent* event) override;

private:
    SvgView* m_appLogo;
    CardButton* m_newProjectCard;
    CardButton* m_openProjectCard;
    RecentProjectsWidget* m_recentProjects;
    SoftwareReleaseCardButton* m_releaseCard;
    AnnouncementsCardButton* m_announcementsCard;
    QLabel* m_versionLabel;
};
