#include "widgets/landing_widget.h"

#include "widgets/announcements_card_button.h"
#include "widgets/build_stamp.h"
#include "widgets/card_button.h"
#include "widgets/recent_projects_widget.h"
#include "widgets/software_release_card_button.h"
#include "widgets/svg_view.h"
#include "zelkor_core/app/zelkor_app.h"
#include "zelkor_core/painting_helpers.h"
#include "zelkor_core/software_version.h"
#include "zelkor_widgets/center_layout.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

LandingWidget::LandingWidget(RecentFiles& recentFiles, OnlineNotificationMonitor& monitor,
                             AnnouncementDatabase& announcements, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent)
{
    auto* column = new QWidget(this);
    column->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* rows = new QVBoxLayout(column);

    m_appLogo = new SvgView(column);
    m_appLogo->setObjectName(QStringLiteral("appLogo"));
    m_appLogo->setFixedHeight(scaledPixels(100));
    m_appLogo->load(QString::fromLatin1(logoPath));
    rows->addWidget(m_appLogo);
    rows->addSpacing(scaledPixels(10));

    m_newProjectCard = new CardButton(column);
    m_newProjectCard->setDefaultAction(ZelkorApp::action(ZelkorApp::NewAction));
    rows->addWidget(m_newProjectCard);
    m_openProjectCard = new CardButton(column);
    m_openProjectCard->setDefaultAction(ZelkorApp::action(ZelkorApp::OpenAction));
    rows->addWidget(m_openProjectCard);

    m_recentProjects = new RecentProjectsWidget(recentFiles, column);
    rows->addWidget(m_recentProjects, 1);
    m_releaseCard = new SoftwareReleaseCardButton(monitor, column);
    rows->addWidget(m_releaseCard);
    m_announcementsCard = new AnnouncementsCardButton(announcements, column);
    rows->addWidget(m_announcementsCard);

    m_versionLabel = new QLabel(column);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    rows->addWidget(m_versionLabel);

    auto* centre = new CenterLayout(this);
    centre->setWidthRatio(0.5);
    centre->addWidget(column);
}

QString LandingWidget::versionText()
{
    return SoftwareVersion::toString(SoftwareVersion::current()) + QStringLiteral(" (") +
           tr("Revision %1").arg(buildRevision()) + QLatin1Char(')');
}

void LandingWidget::retranslate()
{
    m_versionLabel->setText(versionText());
}

bool LandingWidget::event(QEvent* event)
{
    // The logo may differ between themes, which come with a style change.
    if (event->type() == QEvent::StyleChange)
        m_appLogo->load(QString::fromLatin1(logoPath));
    return TranslatableWidget<QWidget, Ui::NoForm>::event(event);
}
