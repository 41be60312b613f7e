// Page 5 of the "Discover DALI Ballasts" wizard: the controller's clash resolution at one short
// address, with its progress.
#pragma once

#include "widgets/util/helper/helper_progress_page.h"

class AbstractDaliDiscoveryDeviceInterface;

class DaliBallastClashResolutionPage : public HelperProgressPage
{
    Q_OBJECT

public:
    DaliBallastClashResolutionPage(QWidget* helper, AbstractDaliDiscoveryDeviceInterface* device);

    void setAddress(int address) { m_address = address; }
    int address() const { return m_address; }

    // Resolves the clash at the stored address under the handler.
    void resolve(ProgressHandler& progress);

private:
    AbstractDaliDiscoveryDeviceInterface* m_device;
    int m_address = -1;
};
