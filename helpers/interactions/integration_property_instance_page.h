// The third endpoint selection page: the endpoints of the chosen provider (a port, a DALI group,
// the space or tag set itself). A click reports the endpoint's key; the helper applies it.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include "model/integrations/integration_property_key.h"

class IntegrationBindingEditor;
class IntegrationBindingEditorModels;
class IntegrationBindingWaypointWidget;

class IntegrationPropertyInstancePage : public HelperListPage
{
    Q_OBJECT

public:
    IntegrationPropertyInstancePage(QWidget* helper, IntegrationBindingEditor* editor,
                                    IntegrationBindingEditorModels* models);

    void retranslate() override;
    void updateTitle();

    IntegrationBindingWaypointWidget* waypoints() const { return m_waypoints; }

signals:
    void propertyProviderActivated(IntegrationPropertyKey propertyKey);

private:
    IntegrationBindingEditorModels* m_models;
    IntegrationBindingWaypointWidget* m_waypoints;
};
