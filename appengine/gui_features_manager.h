// The engine's answers per optional user-interface feature: enabled, in use and switched off.
// It combines the project's feature switches (GuiFeatures) with what the project uses and
// what its devices offer (the usage tracker), and tells every registered listener which
// features changed, so menus, actions, tabs and models appear and disappear without watching
// the database themselves. One per engine; it survives project changes.
#pragma once

#include "model/gui_feature.h"

#include "archive/object_change_signal.h"

#include <QObject>

#include <boost/dynamic_bitset.hpp>

#include <cstdint>
#include <functional>
#include <map>

class GuiFeatures;

class GuiFeaturesManager : public QObject
{
public:
    using FeatureSet = boost::dynamic_bitset<std::uint64_t>;
    using Callback = std::function<void(void* user, FeatureSet changed)>;

    // No registration gets this id; it marks a failed registration.
    static constexpr std::uint16_t idLimit = 65535;

    explicit GuiFeaturesManager(QObject* parent = nullptr);
    ~GuiFeaturesManager() override;

    // False for a feature number outside 0 to 49.
    bool isFeatureEnabled(int feature) const;
    bool isFeatureInUse(int feature) const;
    bool isFeatureDisabled(int feature) const;

    // The lowest free id, or idLimit (nothing registered) when none is left.
    std::uint16_t addListener(Callback callback, void* user);
    // An id that is not registered is ignored.
    void removeListener(std::uint16_t id);

    // Recomputes the three sets and calls every listener, in ascending id, with the features
    // whose answers changed (also when none did).
    void update(const GuiFeatures& features);
    // Change signals of the project's switches (array 0, object 2) and of the feature usage
    // record (array 37, object 10).
    void onGuiFeaturesChanged(const Archive::ObjectChangeSignal& change);
    void onGuiFeatureUsageChanged(const Archive::ObjectChangeSignal& change);
    // Project activation: an update from the default database's switches, when it has them.
    void activate();
    // Project deactivation: every answer false; nobody is told.
    void reset();

private:
    struct Registration
    {
        Callback callback;
        void* user = nullptr;
    };

    FeatureSet m_enabled;
    FeatureSet m_inUse;
    FeatureSet m_disabled;
    std::map<std::uint16_t, Registration> m_listeners;
    FeatureSet m_freeIds;
};
