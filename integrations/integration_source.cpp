#include "integrations/integration_source.h"

IntegrationSource::~IntegrationSource() = default;
