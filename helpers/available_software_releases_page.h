// The list of the newer releases the notification monitor offers: one option card per version,
// in the monitor's order, whose value is the version's four bytes as an unsigned 32-bit number
// (major in the most significant byte). Clicking a card emits activated with that number.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

#include "zelkor_core/software_version.h"

#include <QtGlobal>

class OnlineNotificationMonitor;

class AvailableSoftwareReleasesPage : public HelperMenuPage
{
    Q_OBJECT

public:
    AvailableSoftwareReleasesPage(QWidget* helper, const OnlineNotificationMonitor& monitor);

    // The card value of a version and back, through the version's byte form.
    static quint32 versionValue(const SoftwareVersion& version);
    static SoftwareVersion versionFromValue(quint32 value);

    void retranslate() override;
};
