// The two sides the RDM discovery helper's model reaches: the devices on the network and the
// patch of the project.
#pragma once

class AbstractRdmDiscoveryDeviceInterface;
class AbstractRdmDiscoveryPatchInterface;

class AbstractRdmDiscoveryHelperInterface
{
public:
    virtual ~AbstractRdmDiscoveryHelperInterface() = default;
    virtual AbstractRdmDiscoveryDeviceInterface& deviceInterface() = 0;
    virtual AbstractRdmDiscoveryPatchInterface& patchInterface() = 0;
};
