#include "appengine/integration_binding_errors_access.h"

IntegrationBindingErrorsAccess::~IntegrationBindingErrorsAccess() = default;
