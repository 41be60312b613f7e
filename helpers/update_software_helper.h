// Tells the user which newer releases exist and shows, for the chosen one, its release notes and
// its download address; the download itself is the user's click on that address. With exactly
// one release the helper opens on its details; otherwise on the list of releases, from which the
// details page is reached. Started by the notification monitor's "New Release Available..."
// action.
#pragma once

#include "widgets/util/helper/helper_widget.h"

class AvailableSoftwareReleasesPage;
class OnlineNotificationMonitor;
class SoftwareReleaseDetailsPage;
class TovikAppEngine;

class UpdateSoftwareHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum PageIds { ReleasesPageId = 0, DetailsPageId = 1 };

    // parent may be null (the helper then covers the default parent).
    explicit UpdateSoftwareHelper(TovikAppEngine& engine, QWidget* parent = nullptr);

    // Builds a helper without parent and runs it modally; the dialog's result.
    static int run(TovikAppEngine& engine);

    // Null when the monitor offers exactly one release.
    AvailableSoftwareReleasesPage* releasesPage() const { return m_releasesPage; }
    SoftwareReleaseDetailsPage* detailsPage() const { return m_detailsPage; }

    void retranslate() override;

private:
    AvailableSoftwareReleasesPage* m_releasesPage = nullptr;
    SoftwareReleaseDetailsPage* m_detailsPage = nullptr;
};
