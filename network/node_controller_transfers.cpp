// The node controller's side of transfers: whether a project or firmware upload, a project or
// override download or a resource list may start on a node, starting it on the node's entry,
// and cancelling it. The entry carries the transfer and reports its progress and result.
#include "network/node_controller.h"

#include "network/message/transfer_payloads.h"
#include "network/node_entry.h"
#include "network/node_reach.h"

namespace {

constexpr std::uint32_t transferring = NodeInfo::Uploading | NodeInfo::Downloading;

} // namespace

bool NodeController::uploadProject(const NodeKey& key, const QSharedPointer<QIODevice>& device,
                                   int kind)
{
    NodeEntry* node = entry(key);
    if (!node || !NodeReach::isReachable(node->record) || (node->record.flags & transferring))
        return false;
    node->startUpload(device, std::uint8_t(kind));
    return true;
}

bool NodeController::uploadFirmware(const NodeKey& key, const QSharedPointer<QIODevice>& device)
{
    NodeEntry* node = entry(key);
    // On the wrong network the entry would start nothing, and no result would ever come.
    if (!node || (node->record.flags & (transferring | NodeInfo::WrongNetwork)))
        return false;
    node->startFirmwareUpload(device);
    return true;
}

bool NodeController::cancelTransfer(const NodeKey& key, std::uint32_t flag)
{
    NodeEntry* node = entry(key);
    if (!node || !(node->record.flags & flag))
        return false;
    node->abortTransfer();
    return true;
}

bool NodeController::cancelUpload(const NodeKey& key)
{
    return cancelTransfer(key, NodeInfo::Uploading);
}

bool NodeController::cancelDownload(const NodeKey& key)
{
    return cancelTransfer(key, NodeInfo::Downloading);
}

bool NodeController::withIdleEntry(const NodeKey& key,
                                   const std::function<void(NodeEntry&)>& call) const
{
    if (!call)
        throw std::bad_function_call();
    NodeEntry* node = entry(key);
    if (!node || !NodeReach::isControllerType(key.deviceType) ||
        !NodeReach::isReachable(node->record) || (node->record.flags & transferring))
        return false;
    call(*node);
    return true;
}

bool NodeController::downloadProject(const NodeKey& key, ResourceTypes types,
                                     const QSharedPointer<QIODevice>& device) const
{
    const std::uint8_t flags = std::uint8_t(int(types) & 0xFF);
    const std::int64_t limit = m_downloadLimit;
    return withIdleEntry(key, [flags, device, limit](NodeEntry& node) {
        NetMessage::Buffer buffer;
        node.startDownload(buffer, NetMessage::buildProjectDownloadRequest(buffer, flags), device,
                           limit);
    });
}

bool NodeController::downloadOverrideDatabase(const NodeKey& key,
                                              const QSharedPointer<QIODevice>& device) const
{
    const std::int64_t limit = m_overrideDownloadLimit;
    return withIdleEntry(key, [device, limit](NodeEntry& node) {
        NetMessage::Buffer buffer;
        node.startDownload(buffer, NetMessage::buildOverrideDownloadRequest(buffer), device, limit);
    });
}

bool NodeController::requestResources(const NodeKey& key, std::set<QUuid>* resources,
                                      std::promise<void>* promise)
{
    NodeEntry* node = entry(key);
    return node && node->requestResourceList(resources, promise);
}
