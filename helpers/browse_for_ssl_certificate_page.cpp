#include "helpers/browse_for_ssl_certificate_page.h"

#include "helpers/web_interface_properties_editor.h"
#include "zelkor_core/versioned_settings.h"

BrowseForSslCertificatePage::BrowseForSslCertificatePage(QWidget* helper,
                                                         WebInterfacePropertiesEditor* editor)
    : HelperFileBrowserPage(helper), m_editor(editor)
{
}

QString BrowseForSslCertificatePage::settingsKey()
{
    return QStringLiteral("File/LastSslCertificate");
}

void BrowseForSslCertificatePage::retranslate()
{
    setTitle(tr("Select a certificate"));
    setDialogTitle(tr("Select a certificate"));
    setNameFilters({tr("Certificate files (*.pem)")});
    setFinishButtonText(tr("Import"));
}

void BrowseForSslCertificatePage::enter()
{
    const QString pending =
        m_editor->value(WebInterfacePropertiesEditor::PendingCertificate).toString();
    if (!pending.isEmpty()) {
        setFilePath(pending);
        return;
    }
    setDefaultPath(
        VersionedSettings::instance()->value(settingsKey(), QVariant(), true).toString());
}

bool BrowseForSslCertificatePage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Finish) {
        m_editor->setValue(WebInterfacePropertiesEditor::PendingCertificate, filePath());
        VersionedSettings::instance()->setValue(settingsKey(), filePath());
    }
    return true;
}
