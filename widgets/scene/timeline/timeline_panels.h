// Installs the timeline editors' panels into the main window's slots: the element painter's
// side panel for the properties stack.
#pragma once

void registerTimelinePanels();
