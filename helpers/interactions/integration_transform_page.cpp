#include "helpers/interactions/integration_transform_page.h"

#include "helpers/interactions/integration_binding_waypoint_widget.h"
#include "helpers/interactions/integration_transform_item_delegate.h"

#include "integrations/integration_transform_library_model.h"

IntegrationTransformPage::IntegrationTransformPage(QWidget* helper,
                                                   IntegrationBindingEditor* editor)
    : HelperListPage(helper), m_waypoints(new IntegrationBindingWaypointWidget(editor))
{
    m_waypoints->setCurrentStep(1);
    insertWidget(0, m_waypoints);
    setItemDelegate(new IntegrationTransformItemDelegate(this));
    dataRole = IntegrationTransformLibraryModel::TransformIdRole;
    connect(this, &HelperListPage::activated, this, [this](const QVariant& value) {
        // A value that does not convert gives transform 0.
        bool converted = false;
        const qulonglong id = value.toULongLong(&converted);
        emit transformActivated(converted ? IntegrationTransformId(id) : 0);
    });
}

void IntegrationTransformPage::retranslate()
{
    setTitle(tr("Select an option"));
}
