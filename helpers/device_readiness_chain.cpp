#include "helpers/device_readiness_chain.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"

#include "appengine/cloud_facade_access.h"

#include "archive/database.h"

#include <QCoreApplication>
#include <QUuid>

namespace {

constexpr const char* chainContext = "DeviceReadinessChain";
constexpr std::uint8_t noDeviceType = 255;

QString translated(const char* text)
{
    return text ? QCoreApplication::translate(chainContext, text) : QString();
}

// The open project's identity; null while no project is open.
QUuid openProjectUuid()
{
    return Archive::Database::exists(0) ? Archive::Database::uuid(0) : QUuid();
}

using Test = DeviceReadinessChain::Test;
using Requirement = DeviceReadinessChain::Requirement;

} // namespace

const DeviceReadinessChain::Page DeviceReadinessChain::ConfigureController{
    nullptr,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The %1 cannot be configured."),
    {{Test::Assigned},
     {Test::Online},
     {Test::Local,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "Configuration is not supported via cloud.")}},
    nullptr,
    Local,
    nullptr,
    false};

const DeviceReadinessChain::Page DeviceReadinessChain::ConfigureRemoteDevice{
    nullptr,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The device cannot be configured"),
    {{Test::Assigned, QT_TRANSLATE_NOOP("DeviceReadinessChain", "A device has not been assigned.")},
     {Test::Online, QT_TRANSLATE_NOOP("DeviceReadinessChain", "The device is not online.")}},
    nullptr,
    Always,
    nullptr,
    false,
    Subject::Project,
    true};

const DeviceReadinessChain::Page DeviceReadinessChain::ControllerLogViewer{
    nullptr,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The log cannot be viewed."),
    {{Test::Assigned},
     {Test::Online},
     {Test::Local,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "Viewing the log is not supported via cloud.")},
     {Test::Network},
     {Test::Firmware,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "%1 is running a different firmware version.")}},
    nullptr,
    Local | Usable | MatchingFirmware | CorrectNetwork,
    nullptr,
    false};

const DeviceReadinessChain::Page DeviceReadinessChain::DownloadAndApplyOverrides{
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The overrides are ready to be downloaded"),
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The overrides cannot be downloaded"),
    {{Test::Assigned}, {Test::OverridesRoute}},
    nullptr,
    Local,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "Download"),
    true};

const DeviceReadinessChain::Page DeviceReadinessChain::EnableLiveOutput{
    nullptr,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "Live output is unavailable."),
    {{Test::Assigned},
     {Test::Online},
     {Test::Local,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "Live output is not supported via cloud.")},
     {Test::Security},
     {Test::Network},
     {Test::Firmware,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "%1 is running a different firmware version. Try "
                                                "reloading the firmware.")},
     {Test::Project}},
    nullptr,
    Local | Usable | MatchingFirmware | CorrectNetwork | RunsOpenProject,
    nullptr,
    false};

const DeviceReadinessChain::Page DeviceReadinessChain::EnablePatchHighlight{
    nullptr,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "Highlight is unavailable."),
    {{Test::Assigned},
     {Test::Online},
     {Test::Local,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "Highlight is not supported via cloud.")},
     {Test::Security},
     {Test::Network},
     {Test::Firmware,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "%1 is running a different firmware version. Try "
                                                "reloading the firmware.")},
     {Test::Project}},
    nullptr,
    Local | Usable | MatchingFirmware | CorrectNetwork | RunsOpenProject,
    nullptr,
    false};

const DeviceReadinessChain::Page DeviceReadinessChain::RdmDiscovery{
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "RDM discovery is ready to start."),
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "RDM discovery cannot be started."),
    {{Test::Assigned},
     {Test::Online},
     {Test::Local,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "RDM discovery is not supported via cloud.")},
     {Test::Network},
     {Test::Firmware,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "%1 is running a different firmware version.")},
     {Test::Transfer}},
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "Press Discover to start."),
    Local | CorrectNetwork | MatchingFirmware | NotTransferring,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "Discover"),
    true};

const DeviceReadinessChain::Page DeviceReadinessChain::ReloadControllerFirmware{
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The firmware is ready to be reloaded."),
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The firmware cannot be reloaded."),
    {{Test::Assigned},
     {Test::Online},
     {Test::Local,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "Firmware reload is not supported via cloud.")},
     {Test::Security},
     {Test::Network},
     {Test::Transfer},
     {Test::FirmwareFile}},
    nullptr,
    FirmwareFilePresent | Local | Usable | CorrectNetwork | NotTransferring,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "Reload Firmware"),
    true};

const DeviceReadinessChain::Page DeviceReadinessChain::ReloadRemoteDeviceFirmware{
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The firmware is ready to be reloaded."),
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The firmware cannot be reloaded."),
    {{Test::Assigned, QT_TRANSLATE_NOOP("DeviceReadinessChain", "A device has not been selected.")},
     {Test::Online, QT_TRANSLATE_NOOP("DeviceReadinessChain", "The device is not online.")},
     {Test::Network,
      QT_TRANSLATE_NOOP("DeviceReadinessChain", "The device is on the wrong network.")},
     {Test::Transfer, QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                        "The device is currently performing a file transfer.")},
     {Test::FirmwareFile}},
    nullptr,
    FirmwareFilePresent | Online | CorrectNetwork | NotTransferring,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "Reload Firmware"),
    true,
    Subject::RemoteDevice};

const DeviceReadinessChain::Page DeviceReadinessChain::UploadProject{
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The project is ready to be uploaded"),
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "The project cannot be uploaded"),
    {{Test::Assigned}, {Test::Online}, {Test::UploadRoute}},
    nullptr,
    UploadPermitted,
    QT_TRANSLATE_NOOP("DeviceReadinessChain", "Upload Project"),
    true,
    Subject::Project,
    false,
    true};

DeviceReadinessChain::DeviceReadinessChain(const Page& page) : m_page(page) {}

bool DeviceReadinessChain::isValid(const NodeWatcher& watcher) const
{
    const unsigned required = m_page.requirements;
    const auto needs = [required](Requirement requirement) {
        return (required & requirement) != 0;
    };
    if (needs(Local) && !watcher.isLocal())
        return false;
    if (needs(Usable) && !watcher.isUsable())
        return false;
    if (needs(MatchingFirmware) && !watcher.hasMatchingFirmware())
        return false;
    if (needs(CorrectNetwork) && !watcher.isOnCorrectNetwork())
        return false;
    if (needs(NotTransferring) && watcher.isTransferring())
        return false;
    if (needs(FirmwareFilePresent) && !m_firmwareFilePresent)
        return false;
    if (needs(Online) && !watcher.isOnline())
        return false;
    if (needs(RunsOpenProject) &&
        (watcher.projectUuid().isNull() || watcher.projectUuid() != openProjectUuid()))
        return false;
    if (needs(UploadPermitted) && !watcher.isLocal() &&
        !(watcher.hasRemoteSiteId() && watcher.hasRemoteUploadPermission()))
        return false;
    return true;
}

QString DeviceReadinessChain::title(const NodeWatcher& watcher) const
{
    const bool ready = m_page.titleFollowsOnline ? watcher.isOnline() : isValid(watcher);
    const QString text = translated(ready ? m_page.readyTitle : m_page.notReadyTitle);
    return text.contains(QLatin1String("%1")) ? text.arg(watcher.typeDisplayName()) : text;
}

QString DeviceReadinessChain::siteName(const NodeWatcher& watcher) const
{
    return m_cloud ? m_cloud->remoteSiteName(watcher.remoteSiteName())
                   : CloudFacadeAccess::unnamedSiteText();
}

QString DeviceReadinessChain::checkText(const NodeWatcher& watcher, const Check& check,
                                        bool& failed) const
{
    const auto own = [&](const char* fallback) {
        return translated(check.text ? check.text : fallback);
    };
    const QString name = watcher.displayNameWithSerial();
    // A page's own text may leave the device unnamed ("The device is not online.").
    const auto ownNamed = [&](const char* fallback) {
        const QString text = own(fallback);
        return text.contains(QLatin1String("%1")) ? text.arg(name) : text;
    };
    failed = true;
    switch (check.test) {
    case Test::Assigned: {
        const NodeKey& key = watcher.nodeKey();
        const bool noType =
            m_page.subject == Subject::RemoteDevice && key.deviceType == noDeviceType;
        if (!key.serial.isEmpty() && !noType)
            break;
        if (check.text)
            return own(nullptr);
        return translated(QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                            "There is no %1 assigned to the project."))
            .arg(watcher.typeDisplayName());
    }
    case Test::Online:
        if (watcher.isOnline())
            break;
        return ownNamed(QT_TRANSLATE_NOOP("DeviceReadinessChain", "%1 is not online."));
    case Test::Local:
        if (watcher.isLocal())
            break;
        return own(nullptr);
    case Test::Security:
        if (watcher.isUsable())
            break;
        return ownNamed(QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                          "The security settings of %1 need to be initialised "
                                          "before it can be used."));
    case Test::Network:
        if (watcher.isOnCorrectNetwork())
            break;
        return ownNamed(QT_TRANSLATE_NOOP("DeviceReadinessChain", "%1 is on the wrong network."));
    case Test::Firmware:
        if (watcher.hasMatchingFirmware())
            break;
        return ownNamed(nullptr);
    case Test::Transfer:
        if (!watcher.isTransferring())
            break;
        return ownNamed(QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                          "%1 is currently performing a file transfer."));
    case Test::Project: {
        const QUuid running = watcher.projectUuid();
        if (running.isNull())
            return translated(QT_TRANSLATE_NOOP(
                                  "DeviceReadinessChain",
                                  "%1 is not running a project. Try uploading this project."))
                .arg(name);
        if (running != openProjectUuid())
            return translated(QT_TRANSLATE_NOOP(
                                  "DeviceReadinessChain",
                                  "%1 is running a different project. Try uploading this project."))
                .arg(name);
        return QString();
    }
    case Test::FirmwareFile:
        if (!m_firmwareFilePresent)
            return translated(
                QT_TRANSLATE_NOOP("DeviceReadinessChain", "The firmware file is not found."));
        return translated(QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                            "Press Reload Firmware to reload the firmware on %1."))
            .arg(m_page.subject == Subject::RemoteDevice ? watcher.nodeKey().serial : name);
    case Test::UploadRoute:
        if (watcher.isLocal())
            return translated(QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                                "Press Upload Project to upload the project to "
                                                "%1."))
                .arg(name);
        if (watcher.hasRemoteUploadPermission())
            return translated(QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                                "The project will be uploaded to %1."))
                .arg(siteName(watcher));
        return translated(QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                            "You do not have permission to upload files to %1."))
            .arg(siteName(watcher));
    case Test::OverridesRoute:
        if (watcher.isOnline())
            return translated(QT_TRANSLATE_NOOP("DeviceReadinessChain",
                                                "Press Download to download the overrides from "
                                                "%1."))
                .arg(name);
        return translated(QT_TRANSLATE_NOOP("DeviceReadinessChain", "%1 is not online.")).arg(name);
    }
    failed = false;
    return QString();
}

QString DeviceReadinessChain::description(const NodeWatcher& watcher) const
{
    for (const Check& check : m_page.checks) {
        bool failed = false;
        const QString text = checkText(watcher, check, failed);
        if (failed)
            return text;
    }
    return translated(m_page.readyDescription);
}

QString DeviceReadinessChain::nextButtonText(const NodeWatcher& watcher) const
{
    if (m_page.nextTextOnlyLocal && watcher.isOnline() && !watcher.isLocal())
        return QString();
    return translated(m_page.nextText);
}

void DeviceReadinessChain::updateStatus(const NodeWatcher& watcher, TovikHeaderLabel& header) const
{
    header.setTitle(title(watcher));
    header.setDescription(description(watcher));
}
