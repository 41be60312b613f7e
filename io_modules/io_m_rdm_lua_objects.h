// The RDM objects of module scripts in the "rdm" namespace: the response classes
// rdm.DiscoveryResponse and rdm.Response with their handler properties, and the functions
// discover, get, set and device_info, which answer nil in this system.
#pragma once

namespace LuaBind {
class Namespace;
}

namespace IoMRdmLuaObjects {

void registerDiscoveryResponse(const LuaBind::Namespace& rdm);
void registerResponse(const LuaBind::Namespace& rdm);
void registerFunctions(const LuaBind::Namespace& rdm);

} // namespace IoMRdmLuaObjects
