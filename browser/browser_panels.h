// Installs the project browser as the main window's browser panel.
#pragma once

void registerBrowserPanels();
