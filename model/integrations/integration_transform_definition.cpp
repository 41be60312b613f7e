#include "model/integrations/integration_transform_definition.h"

IntegrationTransformDefinition::~IntegrationTransformDefinition() = default;
