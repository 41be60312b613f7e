#include "integrations/integration_sink.h"

IntegrationSink::~IntegrationSink() = default;
