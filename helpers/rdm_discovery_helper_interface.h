// The RDM discovery helper's device and patch sides on the engine and the helper's universe.
#pragma once

#include "helpers/abstract_rdm_discovery_helper_interface.h"
#include "helpers/rdm_discovery_device_interface.h"
#include "helpers/rdm_discovery_patch_interface.h"

class RdmDiscoveryHelperInterface : public AbstractRdmDiscoveryHelperInterface
{
public:
    RdmDiscoveryHelperInterface(TovikAppEngine& engine, const UniverseAddress& address)
        : m_device(engine, address), m_patch(engine, address)
    {
    }

    RdmDiscoveryDeviceInterface& deviceInterface() override { return m_device; }
    RdmDiscoveryPatchInterface& patchInterface() override { return m_patch; }

private:
    RdmDiscoveryDeviceInterface m_device;
    RdmDiscoveryPatchInterface m_patch;
};
