#include "appengine/node_controller_access.h"

bool NodeControllerAccess::logout(const NodeKey&)
{
    return false;
}

bool NodeControllerAccess::isAuthenticated(const NodeKey&) const
{
    return false;
}

bool NodeControllerAccess::hasAppliedOverrides(const NodeKey&) const
{
    return false;
}

QString NodeControllerAccess::loggedInUserName(const NodeKey&) const
{
    return QString();
}

DaliTarget NodeControllerAccess::daliTargetForInterface(std::uint32_t, std::uint32_t) const
{
    return DaliTarget();
}

bool NodeControllerAccess::hasAttachedDevice(const NodeKey&, std::uint8_t, std::uint8_t) const
{
    return false;
}

void NodeControllerAccess::setDaliBackwardsReceiver(DaliBackwardsReceiver) {}
