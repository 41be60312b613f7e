#include "app/main_window_seam.h"

namespace MainWindowSeam {

// MAIN WINDOW SEAM: construct the main window with the application and the engine, call its
// initialise() and show it; return true.
bool initialiseAndShow(TovikApp&, TovikAppEngine&)
{
    return false;
}

// MAIN WINDOW SEAM: forward to the main window's setProjectPageEnabled(enabled).
void setProjectPageEnabled(TovikAppEngine&, bool) {}

// MAIN WINDOW SEAM: return the main window's TovikProgressOverlayWidget.
TovikProgressOverlayWidget* progressOverlay(TovikAppEngine&)
{
    return nullptr;
}

} // namespace MainWindowSeam
