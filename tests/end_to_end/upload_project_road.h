// "Upload project..." as a person uses it: Ctrl+U in the main window, then the upload helper's
// own buttons, the controller's account typed where the helper asks for a login, through to the
// finish page and its Finish button.
#pragma once

#include <QString>

class TovikGui;

namespace EndToEnd {

// Runs the upload from Ctrl+U; the finish page's title ("Upload Succeeded" or "Upload Failed"),
// empty when the helper did not get there within the time.
QString uploadWithClicks(TovikGui& window, const QString& user = QString(),
                         const QString& password = QString(), int milliseconds = 120000);

} // namespace EndToEnd
