// The versions of the two script interfaces: the controller script API (1 to 12, each
// registered as "controllerV" + number) and the IO-module API whose versions packages declare.
// Built once; read by the script engine, the IO-module runtime and the package loader.
#pragma once

#include "zelkor_core/software_version.h"

#include <QString>

#include <cstdint>
#include <set>

namespace LxEngine {

// Major, minor, patch, then the release kind bits, then the release number: the four bytes in
// order, unsigned.
struct IoModuleApiVersionOrder
{
    bool operator()(const SoftwareVersion& a, const SoftwareVersion& b) const;
};
using IoModuleApiVersions = std::set<SoftwareVersion, IoModuleApiVersionOrder>;

std::uint16_t currentScriptApiVersion();
// "Legacy", "1.0" ... "12.0 (latest)" (context "QObject") for 0 to 12; empty otherwise.
QString scriptApiVersionName(std::uint16_t version);
// 1 to 12.
const std::set<std::uint16_t>& scriptApiVersions();

// 1.0.0, 2.0.0, 2.1.0, 2.2.0, 2.2.1, 2.3.0 ... 2.7.0.
const IoModuleApiVersions& supportedIoModuleApiVersions();
// The greatest supported version; all zero when there is none.
SoftwareVersion latestIoModuleApiVersion();
bool isOlderThanLatestIoModuleApi(const SoftwareVersion& version);
// Exactly one of the supported versions (all four bytes).
bool isSupportedIoModuleApiVersion(const SoftwareVersion& version);

} // namespace LxEngine
