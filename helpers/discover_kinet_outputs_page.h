// The progress page of a KiNET power-supply discovery: it starts the engine's discovery on every
// network interface, follows its progress with the number of supplies found and the interface
// being searched, and completes when every interface is done. Leaving the page (Back, its only
// button) cancels the discovery; what was found so far stays in the table.
#pragma once

#include "widgets/util/helper/helper_progress_page.h"

class DiscoveredKinetPowerSupplies;
class TovikAppEngine;

class DiscoverKinetOutputsPage : public HelperProgressPage
{
    Q_OBJECT

public:
    DiscoverKinetOutputsPage(QWidget* helper, TovikAppEngine& engine);
    ~DiscoverKinetOutputsPage() override;

    // The page's work: one discovery, waited for without blocking the event loop.
    void discover(ProgressHandler& handler);
    void onProgress(ProgressHandler& handler, unsigned current, unsigned total);

    unsigned lastProgress() const { return m_lastProgress; }

private:
    DiscoveredKinetPowerSupplies* m_discovered;
    unsigned m_lastProgress = 0;
    bool m_stageOpen = false;
};
