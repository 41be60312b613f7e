#include "io/trigger_script_runner.h"

TriggerScriptRunner::~TriggerScriptRunner() = default;
