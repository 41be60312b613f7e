// The transform selection page of the interactions helper: the transforms that fit the
// interaction's input and output, as cards with their descriptions. A click reports the
// transform's id in the library; the helper creates it and opens its properties.
#pragma once

#include "widgets/util/helper/helper_list_page.h"

#include "integrations/integration_transform_library.h"

class IntegrationBindingEditor;
class IntegrationBindingWaypointWidget;

class IntegrationTransformPage : public HelperListPage
{
    Q_OBJECT

public:
    IntegrationTransformPage(QWidget* helper, IntegrationBindingEditor* editor);

    void retranslate() override;

    IntegrationBindingWaypointWidget* waypoints() const { return m_waypoints; }

signals:
    void transformActivated(IntegrationTransformId id);

private:
    IntegrationBindingWaypointWidget* m_waypoints;
};
