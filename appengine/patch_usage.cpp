#include "appengine/patch_usage.h"

#include "appengine/usage_tracker.h"
#include "model/controller.h"
#include "output/patch_cache.h"

#include "archive/object_access.h"

PatchUsage::PatchUsage(PatchCache& patchCache, QObject* parent) : QObject(parent)
{
    // The cache announces a change while the database delivers the edit, when the figure it
    // reads cannot be stored: it is read once the delivery is over.
    connect(&patchCache, &PatchCache::patchChanged, this, &PatchUsage::onPatchChanged,
            Qt::QueuedConnection);
}

std::uint32_t PatchUsage::readUsed()
{
    const std::int32_t used = UsageTracker::getControllerPatchUsage(0);
    return used > 0 ? std::uint32_t(used) : 0u;
}

std::uint32_t PatchUsage::readTotal()
{
    // Without controller 0 there is nothing to patch onto.
    const auto controller = Archive::ConstObjectPtr<Controller>::find(0);
    return controller ? controller->capacity() : 0u;
}

void PatchUsage::onPatchChanged()
{
    // A change announced before the project closed arrives after the reset, when there is no
    // project to read (its database may be gone already).
    if (!m_active)
        return;
    const std::uint32_t used = readUsed();
    if (used == m_used)
        return;
    m_used = used;
    emit usageChanged(m_used, m_total);
}

void PatchUsage::refresh()
{
    m_active = true;
    m_used = readUsed();
    m_total = readTotal();
    emit usageChanged(m_used, m_total);
}

void PatchUsage::onControllersChanged()
{
    const std::uint32_t total = readTotal();
    if (total == m_total)
        return;
    m_total = total;
    emit usageChanged(m_used, m_total);
}

void PatchUsage::reset()
{
    m_active = false;
    m_used = 0;
    emit usageChanged(0, 0);
}
