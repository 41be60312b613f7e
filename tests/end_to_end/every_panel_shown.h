// Shows the browser, the properties and the tools panels for as long as it lives, then gives the
// panels back the visibility they had. A road that needs the panels shown says so with it rather
// than relying on what an earlier road in the same process left in the preferences.
#pragma once

#include "appengine/tovik_preferences.h"

#include <QVariantList>

namespace EndToEnd {

class EveryPanelShown
{
public:
    explicit EveryPanelShown(TovikPreferences& preferences) : m_preferences(preferences)
    {
        for (const uint id : panels) {
            m_before.append(m_preferences.value(id));
            m_preferences.setValue(id, true);
        }
    }
    ~EveryPanelShown()
    {
        for (int i = 0; i < m_before.size(); ++i)
            m_preferences.setValue(panels[i], m_before[i]);
    }
    EveryPanelShown(const EveryPanelShown&) = delete;
    EveryPanelShown& operator=(const EveryPanelShown&) = delete;

private:
    static constexpr uint panels[] = {TovikPreferences::BrowserVisible,
                                      TovikPreferences::PropertiesVisible,
                                      TovikPreferences::ToolsVisible};
    TovikPreferences& m_preferences;
    QVariantList m_before;
};

} // namespace EndToEnd
