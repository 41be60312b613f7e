#include "property_models/panels/property_panels.h"

#include "property_models/panels/controller_property_widget.h"
#include "property_models/panels/fixture_order_editor_context_widget.h"
#include "property_models/panels/fixture_order_widget.h"
#include "property_models/panels/fixture_property_widget.h"
#include "property_models/panels/fixture_sampler_property_widget.h"
#include "property_models/panels/group_property_widget.h"
#include "property_models/panels/media_clip_properties_widget.h"
#include "property_models/panels/network_context_widget.h"
#include "property_models/panels/remote_device_library_widget.h"
#include "property_models/panels/remote_device_property_widget.h"
#include "property_models/panels/scene_editor_context_widget.h"
#include "property_models/panels/scene_editor_properties_widget.h"
#include "property_models/panels/scene_properties_widget.h"
#include "property_models/panels/space_properties_widget.h"

#include "property_models/fixture_sampler_property_model.h"

#include "plan/fixture_order_editor.h"

#include "widgets/scene/scene_editor_engine_services.h"
#include "widgets/scene/timeline/timeline_engine_services.h"

#include "widgets/engine_model_action.h"
#include "widgets/panel_factories.h"
#include "widgets/properties_page_factory.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

namespace {

constexpr int samplerPanelModelMember = 39;
constexpr int groupPanelModelMember = 40;
constexpr int mediaPanelModelMember = 41;
constexpr int orderEditorPanelMember = 79;

FixtureOrderEditor* panelOrderEditor(TovikAppEngine& engine)
{
    return dynamic_cast<FixtureOrderEditor*>(engine.service(orderEditorPanelMember));
}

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
    installPropertiesPageFactory(QStringLiteral("GroupPage"),
                                 modelPanel<GroupPropertyWidget>(groupPanelModelMember));
    installPropertiesPageFactory(
        QStringLiteral("FixtureSamplerPage"), [](TovikAppEngine& engine, QWidget* parent) {
            auto* model = qobject_cast<FixtureSamplerPropertyModel*>(
                engineModel(engine, samplerPanelModelMember));
            return model ? PropertiesPage::of(new FixtureSamplerPropertyWidget(model, parent))
                         : PropertiesPage();
        });
    installPropertiesPageFactory(QStringLiteral("MediaClipPage"),
                                 modelPanel<MediaClipPropertiesWidget>(mediaPanelModelMember));
    installPropertiesPageFactory(
        QStringLiteral("FixtureOrderPage"), [](TovikAppEngine& engine, QWidget* parent) {
            FixtureOrderEditor* editor = panelOrderEditor(engine);
            AbstractPropertyModel* fixtures = engineModel(engine, fixturePropertyModelMember);
            return editor && fixtures
                       ? PropertiesPage::of(new FixtureOrderWidget(editor, fixtures, parent))
                       : PropertiesPage();
        });
    // The context panel's page while the order editor runs.
    installPanelFactory(PanelSlot::FixtureOrderPage,
                        [](TovikAppEngine& engine, QWidget* parent) -> QWidget* {
                            if (!panelOrderEditor(engine))
                                return nullptr;
                            return new FixtureOrderEditorContextWidget(engine, parent);
                        });
    installPropertiesPageFactory(
        QStringLiteral("ControllerPage"), [](TovikAppEngine& engine, QWidget* parent) {
            AbstractPropertyModel* model = engineModel(engine, controllerPropertyModelMember);
            return model ? PropertiesPage::of(new ControllerPropertyWidget(model, parent))
                         : PropertiesPage();
        });
    installPropertiesPageFactory(QStringLiteral("ScenePage"),
                                 modelPanel<ScenePropertiesWidget>(scenePropertyModelMember));
    // The two panels of the scene editor, while it edits a scene.
    installPropertiesPageFactory(
        QStringLiteral("SceneEditorPage"), [](TovikAppEngine& engine, QWidget* parent) {
            if (!engineSceneEditor(engine) || !engineModel(engine, scenePropertyModelMember))
                return PropertiesPage();
            return PropertiesPage::of(new SceneEditorPropertiesWidget(engine, parent));
        });
    installPanelFactory(PanelSlot::SceneEditorPanel,
                        [](TovikAppEngine& engine, QWidget* parent) -> QWidget* {
                            if (!engineSceneEditor(engine) || !engineTimeCursor(engine) ||
                                !engineTimelineElementPainter(engine))
                                return nullptr;
                            return new SceneEditorContextWidget(engine, parent);
                        });
    installPropertiesPageFactory(QStringLiteral("SpacePage"),
                                 modelPanel<SpacePropertiesWidget>(spacePropertyModelMember));
    // The Network tab's device strip, the remote-device library and the remote device page.
    installPanelFactory(PanelSlot::NetworkTab, [](TovikAppEngine& engine, QWidget* parent) {
        return static_cast<QWidget*>(new NetworkContextWidget(engine, parent));
    });
    installPanelFactory(
        PanelSlot::RemoteDeviceLibrary, [](TovikAppEngine& engine, QWidget* parent) {
            return static_cast<QWidget*>(new RemoteDeviceLibraryWidget(engine, parent));
        });
    installPanelFactory(PanelSlot::RemoteDevicePage, [](TovikAppEngine& engine, QWidget* parent) {
        return static_cast<QWidget*>(new RemoteDevicePropertyWidget(engine, parent));
    });
}
