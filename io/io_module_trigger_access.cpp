#include "io/io_module_trigger_access.h"

IoModuleTriggerAccess::~IoModuleTriggerAccess() = default;
