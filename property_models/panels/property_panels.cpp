#include "property_models/panels/property_panels.h"

#include "property_models/panels/fixture_property_widget.h"
#include "property_models/panels/space_properties_widget.h"

#include "widgets/engine_model_action.h"
#include "widgets/properties_page_factory.h"

namespace {

template <class Panel> PropertiesPageFactory modelPanel(int member)
{
    return [member](TovikAppEngine& engine, QWidget* parent) {
        if (!engineModel(engine, member))
            return PropertiesPage();
        return PropertiesPage::of(new Panel(engine, parent));
    };
}

} // namespace

void registerPropertyPanels()
{
    installPropertiesPageFactory(QStringLiteral("FixturePage"),
                                 modelPanel<FixturePropertyWidget>(fixturePropertyModelMember));
    installPropertiesPageFactory(QStringLiteral("SpacePage"),
                                 modelPanel<SpacePropertiesWidget>(spacePropertyModelMember));
}
