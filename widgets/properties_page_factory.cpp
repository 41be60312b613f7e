#include "widgets/properties_page_factory.h"

#include <map>

namespace {

std::map<QString, PropertiesPageFactory>& installedPropertiesPageFactories()
{
    static std::map<QString, PropertiesPageFactory> factories;
    return factories;
}

} // namespace

void installPropertiesPageFactory(const QString& stateName, PropertiesPageFactory factory)
{
    auto& factories = installedPropertiesPageFactories();
    if (factory)
        factories[stateName] = std::move(factory);
    else
        factories.erase(stateName);
}

PropertiesPage createPropertiesPage(const QString& stateName, TovikAppEngine& engine,
                                    QWidget* parent)
{
    const auto& factories = installedPropertiesPageFactories();
    const auto found = factories.find(stateName);
    return found != factories.end() ? found->second(engine, parent) : PropertiesPage();
}
