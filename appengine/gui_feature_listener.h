// Mix-in of the widgets, models and helpers that show or hide optional features: it registers
// with the GUI feature manager for as long as it lives and calls featuresChanged when a feature
// it watches changed. It watches nothing until told to.
#pragma once

#include "appengine/gui_features_manager.h"

#include <QPointer>

class GuiFeatureListener
{
public:
    explicit GuiFeatureListener(GuiFeaturesManager& manager);
    virtual ~GuiFeatureListener();
    GuiFeatureListener(const GuiFeatureListener&) = delete;
    GuiFeatureListener& operator=(const GuiFeatureListener&) = delete;

    void setFeatureWatched(int feature, bool watched);
    void setAllFeaturesWatched(bool watched);

    bool isFeatureEnabled(int feature) const { return m_manager->isFeatureEnabled(feature); }
    bool isFeatureInUse(int feature) const { return m_manager->isFeatureInUse(feature); }
    bool isFeatureDisabled(int feature) const { return m_manager->isFeatureDisabled(feature); }

    // GuiFeaturesManager::idLimit when the manager had no id left (never called then).
    std::uint16_t registrationId() const { return m_id; }

protected:
    // Re-reads whatever the listener shows.
    virtual void featuresChanged() = 0;

private:
    void onFeaturesChanged(const GuiFeaturesManager::FeatureSet& changed);

    std::uint16_t m_id = GuiFeaturesManager::idLimit;
    GuiFeaturesManager::FeatureSet m_watched;
    // Guarded: a listener freed after the manager (an engine whose construction failed frees
    // its members in declaration order) has nothing to unregister from.
    QPointer<GuiFeaturesManager> m_manager;
};
