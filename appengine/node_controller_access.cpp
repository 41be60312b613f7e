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
