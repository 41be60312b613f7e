// What the model-level edit operations share: the user interface through which they show their
// refusals and the usage counts that the capacity checks read. The application installs both
// when it starts (ZelkorApp::userInterface() and the usage records of the open project); tests
// install their own. Neither is owned here.
#pragma once

class AppUserInterface;
class CapacityCounts;

namespace PendaxOperations {

void setUserInterface(AppUserInterface* userInterface);
AppUserInterface* userInterface();

void setCapacityCounts(CapacityCounts* counts);
CapacityCounts* capacityCounts();

} // namespace PendaxOperations
