#include "appengine/gui_features_manager.h"

#include "appengine/usage_records.h"
#include "appengine/usage_tracker.h"

#include "model/gui_features.h"

#include "archive/archive_exception.h"
#include "archive/object_access.h"

#include <QDebug>

#include <vector>

namespace {

// Ids handed out per growth of the free-id set.
constexpr std::size_t idBlock = 32;
// The two availability numbers that together offer the DMX proxy.
constexpr int dmxProxyAvailableFirst = 51;
constexpr int dmxProxyAvailableSecond = 52;

// The signal's version as T; null for a missing object, a marker or another class.
template <class T> const T* versionAs(const ObjectSlot& slot)
{
    if (!slot.holdsObject())
        return nullptr;
    return dynamic_cast<const T*>(slot.object.get());
}

bool sameUsage(const GuiFeatureUsage* a, const GuiFeatureUsage* b)
{
    if (!a || !b)
        return a == b;
    return a->usedCounts == b->usedCounts && a->availableCounts == b->availableCounts;
}

bool sameSwitches(const GuiFeatures* a, const GuiFeatures* b)
{
    if (!a || !b)
        return a == b;
    return *a == *b;
}

bool isAvailable(int feature)
{
    if (feature == FeatureDmxProxy)
        return UsageTracker::isGuiFeatureAvailable(dmxProxyAvailableFirst) &&
               UsageTracker::isGuiFeatureAvailable(dmxProxyAvailableSecond);
    return UsageTracker::isGuiFeatureAvailable(feature);
}

bool testFeature(const GuiFeaturesManager::FeatureSet& set, int feature)
{
    return feature >= 0 && std::size_t(feature) < set.size() && set.test(std::size_t(feature));
}

} // namespace

GuiFeaturesManager::GuiFeaturesManager(QObject* parent)
    : QObject(parent), m_enabled(GuiFeatureCount), m_inUse(GuiFeatureCount),
      m_disabled(GuiFeatureCount), m_freeIds(idBlock)
{
    m_freeIds.set();
}

GuiFeaturesManager::~GuiFeaturesManager() = default;

bool GuiFeaturesManager::isFeatureEnabled(int feature) const
{
    return testFeature(m_enabled, feature);
}

bool GuiFeaturesManager::isFeatureInUse(int feature) const
{
    return testFeature(m_inUse, feature);
}

bool GuiFeaturesManager::isFeatureDisabled(int feature) const
{
    return testFeature(m_disabled, feature);
}

std::uint16_t GuiFeaturesManager::addListener(Callback callback, void* user)
{
    std::size_t id = m_freeIds.find_first();
    if (id == FeatureSet::npos) {
        const std::size_t oldSize = m_freeIds.size();
        const std::size_t newSize = std::min<std::size_t>(oldSize + idBlock, idLimit);
        if (newSize == oldSize)
            return idLimit;
        m_freeIds.resize(newSize, true);
        id = oldSize;
    }
    m_freeIds.reset(id);
    m_listeners[std::uint16_t(id)] = Registration{std::move(callback), user};
    return std::uint16_t(id);
}

void GuiFeaturesManager::removeListener(std::uint16_t id)
{
    if (m_listeners.erase(id) == 0)
        return;
    m_freeIds.set(id);
}

void GuiFeaturesManager::update(const GuiFeatures& features)
{
    FeatureSet enabled(GuiFeatureCount);
    FeatureSet inUse(GuiFeatureCount);
    FeatureSet disabled(GuiFeatureCount);
    for (int i = 0; i < GuiFeatureCount; ++i) {
        const std::int32_t state = features.state(i);
        if (UsageTracker::isGuiFeatureUsed(i)) {
            enabled.set(std::size_t(i));
            inUse.set(std::size_t(i));
        } else {
            const bool available = state != GuiFeatures::Disabled && isAvailable(i);
            enabled.set(std::size_t(i), available || state == GuiFeatures::Enabled);
        }
        disabled.set(std::size_t(i), state == GuiFeatures::Disabled);
    }
    const FeatureSet changed = (m_enabled ^ enabled) | (m_inUse ^ inUse) | (m_disabled ^ disabled);
    m_enabled = std::move(enabled);
    m_inUse = std::move(inUse);
    m_disabled = std::move(disabled);

    // A callback may register or remove listeners: walk the ids taken before the first call
    // and skip those that are gone by their turn.
    std::vector<std::uint16_t> ids;
    ids.reserve(m_listeners.size());
    for (const auto& entry : m_listeners)
        ids.push_back(entry.first);
    for (const std::uint16_t id : ids) {
        const auto found = m_listeners.find(id);
        if (found == m_listeners.end())
            continue;
        const Registration registration = found->second;
        registration.callback(registration.user, changed);
    }
}

void GuiFeaturesManager::onGuiFeaturesChanged(const Archive::ObjectChangeSignal& change)
{
    const GuiFeatures* newVersion = versionAs<GuiFeatures>(change.newVersion);
    if (sameSwitches(newVersion, versionAs<GuiFeatures>(change.oldVersion)))
        return;
    // Without switches there is nothing to combine; the next version brings an update.
    if (newVersion)
        update(*newVersion);
}

void GuiFeaturesManager::onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& change)
{
    if (sameUsage(versionAs<GuiFeatureUsage>(change.newVersion),
                  versionAs<GuiFeatureUsage>(change.oldVersion)))
        return;
    activate();
}

void GuiFeaturesManager::activate()
{
    Archive::ConstObjectPtr<GuiFeatures> features;
    try {
        features = Archive::ConstObjectPtr<GuiFeatures>(
            Archive::findObject(getArrayIdForType<GuiFeatures>(), GuiFeatures::singletonId));
    } catch (const Archive::archive_exception& error) {
        qDebug("GuiFeaturesManager: no feature switches to read: %s", error.what());
        return;
    }
    if (features)
        update(*features);
}

void GuiFeaturesManager::reset()
{
    m_enabled.reset();
    m_inUse.reset();
    m_disabled.reset();
}
