#include "helpers/cloud_upload_settings_page.h"

#include "network/node_watcher.h"

#include "widgets/switch_control.h"
#include "widgets/tovik_title_label.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/tovik_preferences.h"

#include <QLabel>
#include <QVBoxLayout>

CloudUploadSettingsPage::CloudUploadSettingsPage(QWidget* helper, NodeWatcher& watcher,
                                                 const CloudFacadeAccess* cloud,
                                                 Preferences& preferences)
    : HelperPage(helper), m_watcher(watcher), m_cloud(cloud), m_preferences(preferences),
      m_title(new TovikTitleLabel(this)), m_text(new QLabel(this)),
      m_switch(new SwitchControl(this))
{
    m_text->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_text);
    layout->addWidget(m_switch);
    layout->addStretch(1);
}

CloudUploadSettingsPage::~CloudUploadSettingsPage() = default;

bool CloudUploadSettingsPage::transferProjectAfterUpload(const Preferences& preferences)
{
    return preferences.value(TovikPreferences::TransferProjectAfterUpload).toBool();
}

void CloudUploadSettingsPage::retranslate()
{
    const QString site = m_cloud ? m_cloud->remoteSiteName(m_watcher.remoteSiteName())
                                 : CloudFacadeAccess::unnamedSiteText();
    m_title->setText(tr("Upload the project to %1").arg(site));
    m_text->setText(tr("Do you want to immediately transfer the project to the %1 after upload?")
                        .arg(m_watcher.typeDisplayName()));
}

void CloudUploadSettingsPage::enter()
{
    m_switch->setChecked(transferProjectAfterUpload(m_preferences));
}

bool CloudUploadSettingsPage::leave(HelperLeaveReason)
{
    m_preferences.setValue(TovikPreferences::TransferProjectAfterUpload, m_switch->isChecked());
    return true;
}
