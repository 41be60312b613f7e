// Categories and levels of the categorised log that the script layer writes.
#pragma once

namespace ScriptApi {

constexpr unsigned int triggerLogCategory = 5;       // "Trigger"
constexpr unsigned int controllerApiLogCategory = 6; // "Controller API"
constexpr unsigned int normalLogLevel = 2;
constexpr unsigned int extendedLogLevel = 3;
constexpr unsigned int debugLogLevel = 5;

} // namespace ScriptApi
