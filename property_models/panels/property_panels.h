// The property panels of the context panel that live above the property models: the
// application installs their page factories at start-up, and the properties panel builds each
// page through them. A factory builds nothing while its model's engine member is empty, so the
// panel keeps its form page or placeholder.
#pragma once

void registerPropertyPanels();
