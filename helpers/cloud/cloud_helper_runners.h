// Installs the remote-site dialogs: the helper hook that "Configure remote site..." opens, and
// the runner of "Add to Remote Site..." on the controller panel. The program's composition calls
// it once.
#pragma once

void registerCloudHelpers();
void removeCloudHelpers();
