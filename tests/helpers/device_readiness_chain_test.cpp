// The readiness chain of the device helpers' start pages over one table: each page's title,
// description and validity for a node that is not assigned, reached only through the remote
// site, on the wrong network with other firmware, or ready.
#include "helpers/device_readiness_chain.h"

#include "network/node_watcher.h"

#include "widgets/tovik_header_label.h"

#include <QHostAddress>
#include <QLabel>
#include <QNetworkAddressEntry>
#include <QStringList>

#include <gtest/gtest.h>

namespace DeviceReadinessChainTesting {

using Chain = DeviceReadinessChain;

enum class Node {
    Unassigned,
    Offline,
    CloudOnly,
    CloudOnlyWithUpload,
    WrongNetworkOtherFirmware,
    OtherFirmware,
    Ready
};

NodeInfo recordFor(Node node)
{
    NodeInfo record;
    record.deviceType = 7;
    if (node == Node::Unassigned || node == Node::Offline)
        return record;
    QNetworkAddressEntry local;
    local.setIp(QHostAddress(QStringLiteral("10.0.0.9")));
    switch (node) {
    case Node::CloudOnlyWithUpload:
        record.remoteState = 1;
        [[fallthrough]];
    case Node::CloudOnly:
        record.remoteDeviceId = QStringLiteral("device-1");
        record.remoteOnline = 1;
        break;
    case Node::WrongNetworkOtherFirmware:
        record.reachAddress = local;
        record.flags = NodeInfo::WrongNetwork | NodeInfo::IncompatibleVersion;
        break;
    case Node::OtherFirmware:
        record.reachAddress = local;
        record.flags = NodeInfo::IncompatibleVersion;
        break;
    default:
        record.reachAddress = local;
        break;
    }
    return record;
}

// A watcher whose node has the record of the case.
void watch(NodeWatcher& watcher, Node node)
{
    const NodeInfo record = recordFor(node);
    NodeWatcher::Source source;
    source.record = [record](const NodeKey&) { return record; };
    source.known = [](const NodeKey&) { return true; };
    watcher.setSource(source);
    watcher.setNodeKey(NodeKey(7, node == Node::Unassigned ? QString() : QStringLiteral("S1")));
}

struct ChainRow
{
    const Chain::Page& page;
    Node node;
    bool firmwareFile;
    // %1 is the node's name with its serial.
    const char* description;
    bool valid;
    const char* title;
};

} // namespace DeviceReadinessChainTesting

using namespace DeviceReadinessChainTesting;

TEST(DeviceReadinessChain, EachPageNamesTheFirstObstacleAndDecidesItsNext)
{
    const char* const noController = "There is no Tessaro Control assigned to the project.";
    const ChainRow rows[] = {
        // Not assigned.
        {Chain::ConfigureController, Node::Unassigned, false, noController, false,
         "The Tessaro Control cannot be configured."},
        {Chain::ConfigureRemoteDevice, Node::Unassigned, false, "A device has not been assigned.",
         true, "The device cannot be configured"},
        {Chain::ControllerLogViewer, Node::Unassigned, false, noController, false,
         "The log cannot be viewed."},
        {Chain::DownloadAndApplyOverrides, Node::Unassigned, false, noController, false,
         "The overrides cannot be downloaded"},
        {Chain::EnableLiveOutput, Node::Unassigned, false, noController, false,
         "Live output is unavailable."},
        {Chain::EnablePatchHighlight, Node::Unassigned, false, noController, false,
         "Highlight is unavailable."},
        {Chain::RdmDiscovery, Node::Unassigned, false, noController, false,
         "RDM discovery cannot be started."},
        {Chain::ReloadControllerFirmware, Node::Unassigned, true, noController, false,
         "The firmware cannot be reloaded."},
        {Chain::ReloadRemoteDeviceFirmware, Node::Unassigned, true,
         "A device has not been selected.", false, "The firmware cannot be reloaded."},
        // Assigned but not online: a page's own text without a place for the name stands as it is.
        {Chain::ConfigureRemoteDevice, Node::Offline, false, "The device is not online.", true,
         "The device cannot be configured"},
        {Chain::ReloadRemoteDeviceFirmware, Node::Offline, true, "The device is not online.", false,
         nullptr},
        {Chain::UploadProject, Node::Offline, false, "%1 is not online.", false, nullptr},
        {Chain::UploadProject, Node::Unassigned, false, noController, false,
         "The project cannot be uploaded"},
        // Reached only through the remote site.
        {Chain::ConfigureController, Node::CloudOnly, false,
         "Configuration is not supported via cloud.", false, nullptr},
        {Chain::ControllerLogViewer, Node::CloudOnly, false,
         "Viewing the log is not supported via cloud.", false, nullptr},
        {Chain::EnableLiveOutput, Node::CloudOnly, false, "Live output is not supported via cloud.",
         false, nullptr},
        {Chain::EnablePatchHighlight, Node::CloudOnly, false,
         "Highlight is not supported via cloud.", false, nullptr},
        {Chain::RdmDiscovery, Node::CloudOnly, false, "RDM discovery is not supported via cloud.",
         false, nullptr},
        {Chain::ReloadControllerFirmware, Node::CloudOnly, true,
         "Firmware reload is not supported via cloud.", false, nullptr},
        {Chain::DownloadAndApplyOverrides, Node::CloudOnly, false,
         "Press Download to download the overrides from %1.", false,
         "The overrides cannot be downloaded"},
        {Chain::UploadProject, Node::CloudOnlyWithUpload, false,
         "The project will be uploaded to Remote Site.", true,
         "The project is ready to be uploaded"},
        {Chain::UploadProject, Node::CloudOnly, false,
         "You do not have permission to upload files to Remote Site.", false, nullptr},
        // Network before firmware.
        {Chain::ControllerLogViewer, Node::WrongNetworkOtherFirmware, false,
         "%1 is on the wrong network.", false, nullptr},
        {Chain::EnableLiveOutput, Node::WrongNetworkOtherFirmware, false,
         "%1 is on the wrong network.", false, nullptr},
        {Chain::RdmDiscovery, Node::WrongNetworkOtherFirmware, false, "%1 is on the wrong network.",
         false, nullptr},
        {Chain::ReloadControllerFirmware, Node::WrongNetworkOtherFirmware, true,
         "%1 is on the wrong network.", false, nullptr},
        {Chain::ReloadRemoteDeviceFirmware, Node::WrongNetworkOtherFirmware, true,
         "The device is on the wrong network.", false, nullptr},
        // The firmware page reloads other firmware.
        {Chain::ReloadControllerFirmware, Node::OtherFirmware, true,
         "Press Reload Firmware to reload the firmware on %1.", true,
         "The firmware is ready to be reloaded."},
        {Chain::ReloadControllerFirmware, Node::Ready, false, "The firmware file is not found.",
         false, nullptr},
        {Chain::ReloadRemoteDeviceFirmware, Node::Ready, true,
         "Press Reload Firmware to reload the firmware on S1.", true, nullptr},
        {Chain::EnableLiveOutput, Node::OtherFirmware, false,
         "%1 is running a different firmware version. Try reloading the firmware.", false, nullptr},
        {Chain::RdmDiscovery, Node::OtherFirmware, false,
         "%1 is running a different firmware version.", false, nullptr},
        // Ready.
        {Chain::RdmDiscovery, Node::Ready, false, "Press Discover to start.", true,
         "RDM discovery is ready to start."},
        {Chain::EnableLiveOutput, Node::Ready, false,
         "%1 is not running a project. Try uploading this project.", false, nullptr},
        {Chain::UploadProject, Node::Ready, false,
         "Press Upload Project to upload the project to %1.", true, nullptr},
        {Chain::ConfigureController, Node::Ready, false, "", true, ""},
    };
    // Every text is complete: no argument is left without a place in its text.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { warnings << message; });
    for (const ChainRow& row : rows) {
        NodeWatcher watcher;
        watch(watcher, row.node);
        Chain chain(row.page);
        chain.setFirmwareFilePresent(row.firmwareFile);
        const QString expected =
            QString::fromUtf8(row.description)
                .replace(QStringLiteral("%1"), watcher.displayNameWithSerial());
        const std::string context =
            std::string(row.description) + " / case " + std::to_string(int(row.node));
        EXPECT_EQ(chain.description(watcher).toStdString(), expected.toStdString()) << context;
        EXPECT_EQ(chain.isValid(watcher), row.valid) << context;
        if (row.title)
            EXPECT_EQ(chain.title(watcher).toStdString(), row.title) << context;
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('|')).toStdString();
}

TEST(DeviceReadinessChain, NextTextsAndTheHeaderFollowThePage)
{
    NodeWatcher watcher;
    watch(watcher, Node::CloudOnlyWithUpload);
    EXPECT_TRUE(Chain(Chain::UploadProject).nextButtonText(watcher).isEmpty());
    EXPECT_EQ(Chain(Chain::DownloadAndApplyOverrides).nextButtonText(watcher),
              QStringLiteral("Download"));
    EXPECT_TRUE(Chain(Chain::DownloadAndApplyOverrides).emitsValidityOnNodeChange());
    EXPECT_FALSE(Chain(Chain::ConfigureController).emitsValidityOnNodeChange());
    watch(watcher, Node::Ready);
    EXPECT_EQ(Chain(Chain::UploadProject).nextButtonText(watcher),
              QStringLiteral("Upload Project"));

    TovikHeaderLabel header;
    Chain(Chain::RdmDiscovery).updateStatus(watcher, header);
    const auto labels = header.findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("RDM discovery is ready to start.")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Press Discover to start.")));
}
