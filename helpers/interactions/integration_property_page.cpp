#include "helpers/interactions/integration_property_page.h"

#include "helpers/interactions/integration_binding_editor_models.h"
#include "helpers/interactions/integration_binding_waypoint_widget.h"
#include "helpers/interactions/integration_property_model.h"

#include "models/natural_order_sort_model.h"

#include "widgets/tovik_item_delegate.h"

IntegrationPropertyPage::IntegrationPropertyPage(QWidget* helper, IntegrationBindingEditor* editor,
                                                 IntegrationBindingEditorModels* models)
    : HelperListPage(helper), m_models(models),
      m_waypoints(setUpEndpointList(this, editor, models, models->propertyModel(),
                                    IntegrationPropertyModel::KindRole))
{
    connect(this, &HelperListPage::activated, this,
            [this](const QVariant& value) { emit propertyActivated(value.toUuid()); });
    connect(models, &IntegrationBindingEditorModels::accessorChanged, this,
            &IntegrationPropertyPage::updateTitle);
}

void IntegrationPropertyPage::retranslate()
{
    updateTitle();
}

void IntegrationPropertyPage::updateTitle()
{
    setTitle(m_models->accessor() != IntegrationSourceList ? tr("Select an output type")
                                                           : tr("Select an input type"));
}

IntegrationBindingWaypointWidget*
IntegrationPropertyPage::setUpEndpointList(HelperListPage* page, IntegrationBindingEditor* editor,
                                           IntegrationBindingEditorModels* models,
                                           QAbstractItemModel* source, int activationRole)
{
    auto* waypoints = new IntegrationBindingWaypointWidget(editor);
    page->insertWidget(0, waypoints);
    auto* sorted = new NaturalOrderSortModel(page);
    sorted->setSourceModel(source);
    sorted->setDynamicSortFilter(true);
    sorted->sort(0, Qt::AscendingOrder);
    page->setModel(sorted);
    page->dataRole = activationRole;
    auto* delegate = new TovikItemDelegate(page);
    delegate->itemTemplate.options |= CardStyle::ShowArrow;
    page->setItemDelegate(delegate);
    const auto showStep = [waypoints](IntegrationPropertyAccessor accessor) {
        waypoints->setCurrentStep(accessor != IntegrationSourceList ? 2 : 0);
    };
    showStep(models->accessor());
    // Connected before the page's own title update, so the step moves first.
    QObject::connect(models, &IntegrationBindingEditorModels::accessorChanged, waypoints, showStep);
    return waypoints;
}
