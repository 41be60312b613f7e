#include "helpers/available_software_releases_page.h"

#include "widgets/util/product_constants.h"

#include "appengine/online_notification_monitor.h"

#include <QByteArray>
#include <QtEndian>

AvailableSoftwareReleasesPage::AvailableSoftwareReleasesPage(
    QWidget* helper, const OnlineNotificationMonitor& monitor)
    : HelperMenuPage(helper)
{
    for (const SoftwareVersion& version : monitor.availableReleases())
        addOption({SoftwareVersion::toString(version), QString(), 1,
                   QVariant::fromValue<quint32>(versionValue(version))});
}

quint32 AvailableSoftwareReleasesPage::versionValue(const SoftwareVersion& version)
{
    const QByteArray bytes = SoftwareVersion::toByteArray(version);
    return qFromBigEndian<quint32>(bytes.constData());
}

SoftwareVersion AvailableSoftwareReleasesPage::versionFromValue(quint32 value)
{
    QByteArray bytes(int(sizeof value), Qt::Uninitialized);
    qToBigEndian(value, bytes.data());
    return SoftwareVersion::fromByteArray(bytes);
}

void AvailableSoftwareReleasesPage::retranslate()
{
    setTitle(tr("There are new releases of %1").arg(ProductConstants::productFullName));
    setDescription(tr("The following versions are available:"));
}
