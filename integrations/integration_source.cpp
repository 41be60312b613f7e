#include "integrations/integration_source.h"

IntegrationSource::~IntegrationSource() = default;

std::optional<IntegrationValue> IntegrationSource::heldValue(QStringList& /*log*/)
{
    return std::nullopt;
}
