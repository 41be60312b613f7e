#include "widgets/panel_factories.h"

#include <map>

namespace {

std::map<PanelSlot, PanelFactory>& installedPanelFactories()
{
    static std::map<PanelSlot, PanelFactory> factories;
    return factories;
}

} // namespace

void installPanelFactory(PanelSlot slot, PanelFactory factory)
{
    if (factory)
        installedPanelFactories()[slot] = std::move(factory);
    else
        installedPanelFactories().erase(slot);
}

QWidget* createPanel(PanelSlot slot, TovikAppEngine& engine, QWidget* parent)
{
    const auto& factories = installedPanelFactories();
    const auto found = factories.find(slot);
    return found != factories.end() ? found->second(engine, parent) : nullptr;
}
