// The names of the versioned Lua namespaces that module states carry, and the one version test
// behind every API gate of module scripts.
#pragma once

#include "zelkor_core/software_version.h"

#include <QString>

#include <lua.hpp>

#include <cstdint>

// "iomodulesV" followed by the major, minor and patch numbers in decimal, without separators:
// 2.2.1 gives "iomodulesV221".
QString ioModuleApiNamespaceName(const SoftwareVersion& version);
// "controllerV" followed by the version in decimal.
QString controllerApiNamespaceName(std::uint16_t version);

// Whether a module of API `version` has what x.y.z brings: its major, minor and patch numbers
// are above x.y.z, or equal with a final release (a fourth byte of 63 or less). A pre-release
// of x.y.z counts as below it.
bool ioModuleApiAtLeast(const SoftwareVersion& version, int major, int minor, int patch);

// "<member> requires API version x.y or newer": the error of a gated member used by a module
// whose API version is too low.
QString ioModuleApiGateText(const QString& member, int major, int minor);
// Raises the gate's Lua error in the calling script unless `version` has x.y.0.
void requireIoModuleApi(lua_State* L, const SoftwareVersion& version, const char* member, int major,
                        int minor);
