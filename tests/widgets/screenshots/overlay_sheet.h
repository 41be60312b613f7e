// A sheet of the overlays: a message dialog over a page, a progress overlay, and a popover with
// its arrow and close button next to a tool button (rendered as <theme>_overlays.png).
#pragma once

class QWidget;

QWidget* createOverlaySheet();
