#include "helpers/device_helper_runners.h"

#include "helpers/assign_controller_helper.h"
#include "helpers/assign_remote_device_helper.h"
#include "helpers/authenticate_user_helper.h"
#include "helpers/configure_controller_gpio_helper.h"
#include "helpers/configure_controller_helper.h"
#include "helpers/configure_remote_device_helper.h"
#include "helpers/controller_log_viewer_helper.h"
#include "helpers/download_and_apply_overrides_helper.h"
#include "helpers/edit_rdm_uids_helper.h"
#include "helpers/rdm_discovery_helper.h"
#include "helpers/reload_controller_firmware_helper.h"
#include "helpers/reload_remote_device_firmware_helper.h"
#include "helpers/upload_project_helper.h"

#include "property_models/model_helper_runners.h"

#include "network/node_controller_service.h"

#include "model/fixture.h"
#include "model/remote_device.h"
#include "model/universe.h"

#include "archive/const_object_ptr.h"

namespace {

// The target is the universe; a universe that has gone runs nothing.
void runRdmDiscovery(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    const auto universe = Archive::ConstObjectPtr<Universe>::find(target.id);
    if (!universe)
        return;
    const UniverseAddress address = universe->address();
    RdmDiscoveryHelper helper(engine, address, nullptr);
    helper.exec();
}

// The target is the fixture; a fixture that has gone runs nothing.
void runEditRdmUids(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    if (!Archive::ConstObjectPtr<Fixture>::find(target.id))
        return;
    EditRdmUidsHelper helper(engine, target.id, nullptr);
    helper.exec();
}

// The target is the controller's serial number.
void runUploadProject(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    UploadProjectHelper helper(engine, target.serial, nullptr);
    helper.exec();
}

// With a welcome title and text (the patch view's question before a discovery) the helper
// opens on them.
void runAssignController(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    AssignControllerHelper helper(engine, nullptr);
    if (!target.title.isEmpty() || !target.text.isEmpty())
        helper.setWelcomeText(target.title, target.text);
    helper.exec();
}

// Overrides and inputs of the project's controller: the target is its serial number.
void runDownloadAndApplyOverrides(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    DownloadAndApplyOverridesHelper helper(engine, target.serial, nullptr);
    helper.exec();
}

// The inputs of the project's controller (the one with id 0), whatever the target.
void runConfigureControllerGpio(TovikAppEngine& engine, const ModelHelperTarget&)
{
    ConfigureControllerGpioHelper helper(engine, nullptr);
    helper.exec();
}

} // namespace

// The controller settings and firmware helpers.
namespace {

// The target is the controller's serial number.
void runConfigureController(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    ConfigureControllerHelper helper(engine, target.serial, nullptr);
    helper.exec();
}

void setControllerSettingsRunners(bool on)
{
    ModelHelperRunners::set(ModelHelperKind::ConfigureController,
                            on ? &runConfigureController : nullptr);
}

// Remote device helpers and the controller's login and log: the remote device's id, or the
// controller's key or serial. A device that has gone, or an engine without a node controller,
// runs nothing.
void runAssignRemoteDevice(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    if (!Archive::ConstObjectPtr<RemoteDevice>::find(target.id))
        return;
    AssignRemoteDeviceHelper helper(engine, target.id, nullptr);
    helper.exec();
}

void runConfigureRemoteDevice(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(target.id);
    if (!device)
        return;
    const RemoteDevice copy = *device;
    ConfigureRemoteDeviceHelper helper(engine, copy, nullptr);
    helper.exec();
}

void runAuthenticateUser(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    NodeController* nodes = engineNodeController(engine);
    if (!nodes)
        return;
    AuthenticateUserHelper helper(*nodes, target.node, nullptr);
    helper.exec();
}

void runControllerLogViewer(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    if (!engineNodeController(engine))
        return;
    ControllerLogViewerHelper helper(engine, target.serial, nullptr);
    helper.exec();
}

void setRemoteDeviceAndLogRunners(bool installed)
{
    const auto runner = [installed](auto function) {
        return installed ? ModelHelperRunners::Runner(function) : ModelHelperRunners::Runner();
    };
    ModelHelperRunners::set(ModelHelperKind::AssignRemoteDevice, runner(&runAssignRemoteDevice));
    ModelHelperRunners::set(ModelHelperKind::ConfigureRemoteDevice,
                            runner(&runConfigureRemoteDevice));
    ModelHelperRunners::set(ModelHelperKind::AuthenticateUser, runner(&runAuthenticateUser));
    ModelHelperRunners::set(ModelHelperKind::ControllerLogViewer, runner(&runControllerLogViewer));
}

} // namespace

// The firmware reloads: the controller's serial number, or the remote device's id. A device
// that has gone, or an engine without a node controller, runs nothing.
namespace {

void runReloadControllerFirmware(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    if (!engineNodeController(engine))
        return;
    ReloadControllerFirmwareHelper helper(engine, target.serial, nullptr);
    helper.exec();
}

void runReloadRemoteDeviceFirmware(TovikAppEngine& engine, const ModelHelperTarget& target)
{
    const auto device = Archive::ConstObjectPtr<RemoteDevice>::find(target.id);
    if (!device || !engineNodeController(engine))
        return;
    const RemoteDevice copy = *device;
    ReloadRemoteDeviceFirmwareHelper helper(engine, copy, nullptr);
    helper.exec();
}

void setFirmwareReloadRunners(bool installed)
{
    ModelHelperRunners::set(ModelHelperKind::ReloadControllerFirmware,
                            installed ? &runReloadControllerFirmware : nullptr);
    ModelHelperRunners::set(ModelHelperKind::ReloadRemoteDeviceFirmware,
                            installed ? &runReloadRemoteDeviceFirmware : nullptr);
}

} // namespace

void registerDeviceHelperRunners()
{
    ModelHelperRunners::set(ModelHelperKind::RdmDiscovery, &runRdmDiscovery);
    ModelHelperRunners::set(ModelHelperKind::EditRdmUids, &runEditRdmUids);
    ModelHelperRunners::set(ModelHelperKind::UploadProject, &runUploadProject);
    ModelHelperRunners::set(ModelHelperKind::AssignController, &runAssignController);
    setControllerSettingsRunners(true);

    // The controller's overrides and inputs.
    ModelHelperRunners::set(ModelHelperKind::DownloadAndApplyOverrides,
                            &runDownloadAndApplyOverrides);
    ModelHelperRunners::set(ModelHelperKind::ConfigureControllerGpio, &runConfigureControllerGpio);
    setRemoteDeviceAndLogRunners(true);
    setFirmwareReloadRunners(true);
}

void removeDeviceHelperRunners()
{
    ModelHelperRunners::set(ModelHelperKind::RdmDiscovery, nullptr);
    ModelHelperRunners::set(ModelHelperKind::EditRdmUids, nullptr);
    ModelHelperRunners::set(ModelHelperKind::UploadProject, nullptr);
    ModelHelperRunners::set(ModelHelperKind::AssignController, nullptr);
    setControllerSettingsRunners(false);

    ModelHelperRunners::set(ModelHelperKind::DownloadAndApplyOverrides, nullptr);
    ModelHelperRunners::set(ModelHelperKind::ConfigureControllerGpio, nullptr);
    setRemoteDeviceAndLogRunners(false);
    setFirmwareReloadRunners(false);
}
