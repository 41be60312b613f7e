// The property panels of the context panel that live above the property models: the
// application installs their page and panel factories at start-up (the Network tab's device
// strip, the remote-device library and page among them), and the properties panel builds each
// page through them. A factory builds nothing while its model's engine member is empty, so the
// panel keeps its form page or placeholder.
#pragma once

void registerPropertyPanels();
