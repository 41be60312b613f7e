// HelperHooks: the process-wide functions through which the engine's services open the modal
// helpers of the user interface (help centre, notifications inbox, software update). The helper
// framework installs them when it starts; until then opening a helper does nothing.
#pragma once

#include <QUrl>

#include <functional>

class TovikAppEngine;

namespace HelperHooks {

using HelpCenterFunction = std::function<void(const QUrl& page)>;
using HelperFunction = std::function<void()>;
using EngineHelperFunction = std::function<void(TovikAppEngine& engine)>;

// Each replaces the installed function; an empty one uninstalls it.
void installHelpCenterHelper(HelpCenterFunction function);
void installAnnouncementHelper(HelperFunction function);
void installUpdateSoftwareHelper(HelperFunction function);
// The remote-site configuration dialog for the engine's active project.
void installConfigureRemoteSiteHelper(EngineHelperFunction function);

// Each runs its helper modally and returns when the user closes it. An empty page opens the help
// centre at its home page.
void showHelpCenterHelper(const QUrl& page);
void runAnnouncementHelper();
void runUpdateSoftwareHelper();
void runConfigureRemoteSiteHelper(TovikAppEngine& engine);

} // namespace HelperHooks
