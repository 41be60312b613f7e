// How many channels are patched on the project's main controller (controller 0) and how many
// it can take, for the patch usage label of the patch view. Follows the patch cache's
// announcements; the application engine refreshes it at activation, tells it of controller
// changes and resets it at deactivation. Main thread only.
#pragma once

#include <QObject>

#include <cstdint>

class PatchCache;

class PatchUsage : public QObject
{
    Q_OBJECT
public:
    explicit PatchUsage(PatchCache& patchCache, QObject* parent = nullptr);

    std::uint32_t used() const { return m_used; }
    std::uint32_t total() const { return m_total; }

    // Re-reads the usage; announces only a change. Between a reset and the next refresh (no
    // project) it reads nothing.
    void onPatchChanged();
    // Reads usage and capacity and announces both, changed or not.
    void refresh();
    // Re-reads the capacity; announces only a change.
    void onControllersChanged();
    // Usage 0, announced as (0, 0); the capacity stays stored.
    void reset();

signals:
    void usageChanged(uint used, uint total);

private:
    static std::uint32_t readUsed();
    static std::uint32_t readTotal();

    std::uint32_t m_used = 0;
    std::uint32_t m_total = 0;
    // Refreshed for a project and not reset since.
    bool m_active = false;
};
