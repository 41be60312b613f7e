// The choice of the edition at start-up; the base class lives with the project documents,
// which may not see the editions.
#include "appengine/brisol_flavour_definition.h"
#include "appengine/nimbra_flavour_definition.h"
#include "appengine/veloran_flavour_definition.h"

std::unique_ptr<FlavourDefinition> FlavourDefinition::create(const QString& name,
                                                             bool developerMode)
{
    if (developerMode) {
        if (name == QLatin1String("brisol"))
            return std::make_unique<BrisolFlavourDefinition>();
        if (name == QLatin1String("veloran"))
            return std::make_unique<VeloranFlavourDefinition>();
        if (name == QLatin1String("nimbra"))
            return std::make_unique<NimbraFlavourDefinition>();
    }
    return std::make_unique<VeloranFlavourDefinition>();
}
