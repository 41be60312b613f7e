#include "appengine/helper_hooks.h"

namespace {

struct InstalledHelperHooks
{
    HelperHooks::HelpCenterFunction helpCenter;
    HelperHooks::HelperFunction announcements;
    HelperHooks::HelperFunction updateSoftware;
    HelperHooks::EngineHelperFunction configureRemoteSite;
};

InstalledHelperHooks& installedHelperHooks()
{
    static InstalledHelperHooks hooks;
    return hooks;
}

} // namespace

void HelperHooks::installHelpCenterHelper(HelpCenterFunction function)
{
    installedHelperHooks().helpCenter = std::move(function);
}

void HelperHooks::installAnnouncementHelper(HelperFunction function)
{
    installedHelperHooks().announcements = std::move(function);
}

void HelperHooks::installUpdateSoftwareHelper(HelperFunction function)
{
    installedHelperHooks().updateSoftware = std::move(function);
}

void HelperHooks::showHelpCenterHelper(const QUrl& page)
{
    // A copy: the helper may install another function while it runs.
    const HelpCenterFunction function = installedHelperHooks().helpCenter;
    if (function)
        function(page);
}

void HelperHooks::runAnnouncementHelper()
{
    const HelperFunction function = installedHelperHooks().announcements;
    if (function)
        function();
}

void HelperHooks::runUpdateSoftwareHelper()
{
    const HelperFunction function = installedHelperHooks().updateSoftware;
    if (function)
        function();
}

void HelperHooks::installConfigureRemoteSiteHelper(EngineHelperFunction function)
{
    installedHelperHooks().configureRemoteSite = std::move(function);
}

void HelperHooks::runConfigureRemoteSiteHelper(TovikAppEngine& engine)
{
    const EngineHelperFunction function = installedHelperHooks().configureRemoteSite;
    if (function)
        function(engine);
}
