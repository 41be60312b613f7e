// The KiNET pages of "Configure Outputs" and the "Edit RDM UIDs" helper over the main window of
// the open project: the project's KiNET power supplies, the supplies a discovery found (put into
// the engine's discovered table as the discovery would), and a fixture's RDM UIDs (on a new
// fixture when the project has none).
#pragma once

class QString;
class TovikApp;

// Writes kinet-outputs.png, kinet-discovered.png and edit-rdm-uids.png; false when a page was
// not reached or an image not written. The project is left as it was.
bool writeKinetOutputsImages(TovikApp& app, const QString& folder);
