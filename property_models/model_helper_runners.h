// The wizards that the property models' actions open, by kind: the subsystems that own the
// wizards register a runner at start-up, a model's action asks whether its kind has one (an
// action without a runner stays disabled and tells so in its tool tip) and runs it with the
// engine and the action's target. Main thread only.
#pragma once

#include "model/node_key.h"

#include "zelkor_core/containers/bitvector.h"

#include <QString>

#include <cstdint>
#include <functional>

class TovikAppEngine;

enum class ModelHelperKind {
    EditRdmUids,
    UploadProject,
    AssignController,
    RdmDiscovery,
    DaliDiscovery,
    ConfigureController,
    ReloadControllerFirmware,
    ReloadRemoteDeviceFirmware,
    AssignRemoteDevice,
    ConfigureRemoteDevice,
    AuthenticateUser,
    ControllerLogViewer,
    DownloadAndApplyOverrides,
    ConfigureControllerGpio,
    ConfigureTouchStation,
    AddToCloudSite,
};

// What a wizard is opened for: one object, a set of objects, a serial number or a node.
struct ModelHelperTarget
{
    std::uint32_t id = 0xFFFFFFFFu;
    bitvector ids;
    QString serial;
    NodeKey node;
    // The welcome title and text a wizard opens with, where it takes them (assign controller).
    QString title;
    QString text;
};

namespace ModelHelperRunners {

using Runner = std::function<void(TovikAppEngine& engine, const ModelHelperTarget& target)>;

// Replaces the kind's runner; an empty one removes it.
void set(ModelHelperKind kind, Runner runner);
bool isAvailable(ModelHelperKind kind);
// Runs the kind's wizard; false (and nothing runs) without a runner.
bool run(ModelHelperKind kind, TovikAppEngine& engine, const ModelHelperTarget& target);
// The tool tip of an action whose wizard is missing.
QString unavailableText();

} // namespace ModelHelperRunners
