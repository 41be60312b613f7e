#include "zelkor_core/network_interface_lookup.h"

NetworkInterfaceLookup::~NetworkInterfaceLookup() = default;
