#include "property_models/panels/register_property_panels.h"

#include "property_models/panels/network_context_widget.h"
#include "property_models/panels/remote_device_library_widget.h"
#include "property_models/panels/remote_device_property_widget.h"

#include "widgets/panel_factories.h"

void registerPropertyPanels()
{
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
