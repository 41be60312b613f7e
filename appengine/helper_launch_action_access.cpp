#include "appengine/helper_launch_action_access.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

HelperLaunchActionAccess::~HelperLaunchActionAccess() = default;

QAction* engineHelperLaunchAction(const TovikAppEngine& engine, int index)
{
    const auto* access = engine.serviceAs<HelperLaunchActionAccess>(HelperLaunchActionAccess::member);
    return access ? access->launchAction(index) : nullptr;
}

bool isEngineHelperLaunchActionAvailable(const TovikAppEngine& engine, int index)
{
    const auto* access = engine.serviceAs<HelperLaunchActionAccess>(HelperLaunchActionAccess::member);
    return access && access->launchAction(index) && access->isLaunchActionAvailable(index);
}
