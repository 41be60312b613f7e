#include "helpers/dali_discovery_clash_page.h"

#include "helpers/abstract_dali_discovery_device_interface.h"

#include "zelkor_core/bound_member_func.h"

DaliBallastClashResolutionPage::DaliBallastClashResolutionPage(
    QWidget* helper, AbstractDaliDiscoveryDeviceInterface* device)
    : HelperProgressPage(helper), m_device(device)
{
    work = Zelkor::Detail::BindFront(this, &DaliBallastClashResolutionPage::resolve);
}

void DaliBallastClashResolutionPage::resolve(ProgressHandler& progress)
{
    if (m_address >= 0 && m_address < 64)
        m_device->resolveClash(uint(m_address), progress);
}
