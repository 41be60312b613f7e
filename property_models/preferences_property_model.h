// The four preferences the preferences helper edits (theme, language, beta-release notification,
// default fade time) as a property model over the application's preferences store. Property ids
// are the preference ids; every edit is stored at once, without undo.
#pragma once

#include "zelkor_widgets/abstract_property_model.h"

#include <QPointer>

class TovikPreferences;

class PreferencesPropertyModel : public AbstractPropertyModel
{
public:
    explicit PreferencesPropertyModel(TovikPreferences* preferences, QObject* parent = nullptr);

    // The preference's current value; invalid for an id that is not registered.
    QVariant value(int propertyId) const override;
    // Stores through the preferences store; always true.
    bool setValue(int propertyId, const QVariant& value) override;
    // Enabled and visible, except the beta-release question, which is hidden (enabled only)
    // while the build has no release feed address.
    Flags flags(int propertyId) const override;
    // Theme, language, beta-release notification, default fade time.
    std::vector<int> propertyIds() const override;

private:
    QPointer<TovikPreferences> m_preferences;
};
