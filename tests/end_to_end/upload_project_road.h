// "Upload project..." as a person uses it: Ctrl+U in the main window, then the upload helper's
// own buttons, the controller's account typed where the helper asks for a login, through to the
// finish page and its Finish button.
#pragma once

#include <QString>

class TovikGui;

namespace EndToEnd {

// Runs the upload from Ctrl+U; the finish page's title ("Upload Succeeded" or "Upload Failed"),
// empty when the helper did not get there. The wait follows the helper: it goes on while what
// the helper shows (its pages, texts and progress bar) changes, and the helper is given up once
// it has shown the same for stallMilliseconds, or after five times that in all; both bounds grow
// with the build's slowness (a sanitizer build's), so a slow host is no failure.
QString uploadWithClicks(TovikGui& window, const QString& user = QString(),
                         const QString& password = QString(), int stallMilliseconds = 120000);

} // namespace EndToEnd
