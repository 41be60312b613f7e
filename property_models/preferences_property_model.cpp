#include "property_models/preferences_property_model.h"

#include "appengine/online_notification_monitor.h"
#include "appengine/tovik_preferences.h"

PreferencesPropertyModel::PreferencesPropertyModel(TovikPreferences* preferences, QObject* parent)
    : AbstractPropertyModel(parent), m_preferences(preferences)
{
    // Changes made anywhere (toggle actions, other editors) reach the bound widgets.
    if (preferences) {
        connect(preferences, &Preferences::valueChanged, this,
                [this](uint id, const QVariant& value) { emit valueChanged(int(id), value); });
    }
}

QVariant PreferencesPropertyModel::value(int propertyId) const
{
    if (!m_preferences || propertyId < 0)
        return {};
    return m_preferences->value(uint(propertyId));
}

bool PreferencesPropertyModel::setValue(int propertyId, const QVariant& value)
{
    if (m_preferences && propertyId >= 0)
        m_preferences->setValue(uint(propertyId), value);
    return true;
}

AbstractPropertyModel::Flags PreferencesPropertyModel::flags(int propertyId) const
{
    if (propertyId == TovikPreferences::NotifyBetaReleases &&
        OnlineNotificationMonitor::configuredFeedAddress().isEmpty())
        return Enabled;
    return Enabled | Visible;
}

std::vector<int> PreferencesPropertyModel::propertyIds() const
{
    return {TovikPreferences::Theme, TovikPreferences::Language,
            TovikPreferences::NotifyBetaReleases, TovikPreferences::DefaultFadeTime};
}
