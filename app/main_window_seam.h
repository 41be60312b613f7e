// The application object's hand-over to the main window: the launch asks it to build, initialise
// and show the window, a shown or hidden helper turns the window's project page off and on, and
// long operations report through the window's progress overlay.
// MAIN WINDOW SEAM: filled in when the main window joins the application; until then no main
// window exists here and the application object shows its plain window instead.
#pragma once

class TovikApp;
class TovikAppEngine;
class TovikProgressOverlayWidget;

namespace MainWindowSeam {

// Builds (once), initialises and shows the engine's main window. False when there is none, so
// that the caller shows a stand-in window. May throw; the launch reports that as a failed start.
bool initialiseAndShow(TovikApp& app, TovikAppEngine& engine);

// Enables or disables the main window's project page; does nothing without a main window.
void setProjectPageEnabled(TovikAppEngine& engine, bool enabled);

// The main window's progress overlay, which the application's long operations drive; null
// without a main window.
TovikProgressOverlayWidget* progressOverlay(TovikAppEngine& engine);

} // namespace MainWindowSeam
