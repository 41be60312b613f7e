#include "cloud/cloud_upload_manager.h"

#include "cloud/cloud_sig_v4_signer_factory.h"
#include "model/node_info.h"
#include "network/node_controller.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/transfer_executor.h"
#include "zelkor_aws/upload_handle.h"

#include <QCoreApplication>

#include <climits>
#include <memory>

namespace {

const QString storageRegion = QStringLiteral("eu-west-2");

} // namespace

CloudUploadManager::CloudUploadManager(CloudConnection* connection, NodeController* nodeController,
                                       QObject* parent)
    : QObject(parent),
      m_transferExecutor(new ZelkorS3::TransferExecutor(
          std::make_unique<CloudSigV4SignerFactory>(connection), &m_networkAccessManager, this)),
      m_connection(connection), m_nodeController(nodeController)
{
    m_transferExecutor->requestExecutor()->setStallTimeout(
        connection ? connection->stallTimeout() : CloudConnection::configuredStallTimeout());
}

CloudUploadManager::~CloudUploadManager()
{
    m_queue.clear();
    m_current.reset();
    // The handles and their requests go before the network access manager.
    delete m_transferExecutor;
}

QObject* CloudUploadManager::object() const
{
    return const_cast<CloudUploadManager*>(this);
}

bool CloudUploadManager::queueUpload(const QString& fileName, const NodeKey& key,
                                     const QSharedPointer<QIODevice>& file, bool uploadOnly,
                                     QString& message)
{
    return upload(fileName, key, file, uploadOnly, &message);
}

bool CloudUploadManager::upload(const QString& fileName, const NodeKey& node,
                                QSharedPointer<QIODevice> data, bool skipTransfer,
                                QString* errorText)
{
    const NodeInfo info = m_nodeController->getNodeInfo(node);
    if (info.remoteDeviceId.isNull()) {
        if (errorText)
            *errorText = QCoreApplication::translate("CloudUploadManager",
                                                     "Controller is not present on Remote Site");
        return false;
    }
    const auto permissions =
        QFlags<Cloud::DevicePermission>(static_cast<std::uint32_t>(info.remoteState));
    if (!permissions.testFlag(Cloud::DevicePermission::FileAdd)) {
        if (errorText)
            *errorText = QCoreApplication::translate("CloudUploadManager",
                                                     "Insufficient permissions to upload project");
        return false;
    }
    auto pending = std::make_unique<PendingUpload>();
    pending->skipTransfer = skipTransfer ? 1 : 0;
    pending->node = node;
    pending->remoteId = info.remoteDeviceId;
    pending->file = {fileName, CloudConnection::ProjectFile};
    pending->data = std::move(data);
    m_queue.push_back(std::move(pending));
    if (!m_current)
        nextUpload();
    return true;
}

void CloudUploadManager::nextUpload()
{
    if (m_current) {
        if (m_current->handle) {
            m_current->handle->deleteLater();
            m_current->handle = nullptr;
        }
        m_current.reset();
    }
    if (m_queue.empty())
        return;
    m_current = std::move(m_queue.front());
    m_queue.pop_front();
    m_current->registration = m_connection->fileUpload(m_current->remoteId, {m_current->file});
    m_current->registration->callback =
        [this](const std::vector<CloudConnection::FileUploadTarget>& targets,
               const QString& error) { onRegistered(targets, error); };
}

void CloudUploadManager::logFailure(const QString& reason) const
{
    qWarning("Remote site upload of %s failed: %s", qUtf8Printable(m_current->file.fileName),
             qUtf8Printable(reason));
}

void CloudUploadManager::failCurrent()
{
    emit nodeUploadFailed(m_current->node, failedResult + 2 * (m_current->cancelled ? 1 : 0));
    nextUpload();
}

void CloudUploadManager::onRegistered(const std::vector<CloudConnection::FileUploadTarget>& targets,
                                      const QString& error)
{
    if (!m_current)
        return;
    if (!error.isEmpty() || targets.size() != 1 || !m_current->data) {
        logFailure(!error.isEmpty() ? error
                   : !m_current->data
                       ? QStringLiteral("no data to upload")
                       : QStringLiteral("the site named %1 storage locations").arg(targets.size()));
        failCurrent();
        return;
    }
    // The site's storage location is outside input: a request on anything but one object of
    // a named bucket is not made, nor signed.
    const CloudConnection::FileUploadTarget& target = targets.front();
    if (target.bucket.isEmpty() || !ZelkorS3::RequestExecutor::canSendKey(target.path)) {
        logFailure(target.bucket.isEmpty()
                       ? QStringLiteral("the site named no storage bucket")
                       : QStringLiteral("the site named the storage key \"%1\", which names no "
                                        "object")
                             .arg(target.path));
        failCurrent();
        return;
    }
    const ZelkorS3::ObjectLocation location{storageRegion, target.bucket, target.path};
    m_current->handle = m_transferExecutor->upload(location, m_current->data.data());
    connect(m_current->handle, &ZelkorS3::UploadHandle::progress, this,
            &CloudUploadManager::onUploadProgress);
    connect(m_current->handle, &ZelkorS3::UploadHandle::finished, this,
            &CloudUploadManager::onUploadFinished);
    connect(m_current->handle, &ZelkorS3::UploadHandle::failed, this,
            &CloudUploadManager::onUploadFailed);
}

void CloudUploadManager::onUploadProgress(qint64 bytesTransferred, qint64 totalBytes)
{
    if (!m_current || totalBytes <= 0)
        return;
    // The signal carries ints: very large sizes are scaled down together.
    while (totalBytes > INT_MAX) {
        totalBytes >>= 1;
        bytesTransferred >>= 1;
    }
    emit nodeUploadProgress(m_current->node, static_cast<int>(bytesTransferred),
                            static_cast<int>(totalBytes));
}

void CloudUploadManager::onUploadFinished()
{
    if (!m_current)
        return;
    if (m_current->skipTransfer) {
        emit nodeUploadSucceeded(m_current->node);
        nextUpload();
        return;
    }
    m_current->transferRequest =
        m_connection->scheduleFileTransfer(m_current->remoteId, {m_current->file});
    m_current->transferRequest->callback = [this](const bool& accepted, const QString& error) {
        if (!m_current)
            return;
        if (error.isEmpty() && accepted) {
            emit nodeUploadSucceeded(m_current->node);
            nextUpload();
            return;
        }
        logFailure(error.isEmpty() ? QStringLiteral("the site refused the transfer") : error);
        failCurrent();
    };
}

void CloudUploadManager::onUploadFailed()
{
    if (!m_current)
        return;
    if (m_current->handle)
        logFailure(m_current->handle->failureReason());
    failCurrent();
}

void CloudUploadManager::cancelAll()
{
    if (m_current) {
        // The upload ends now. A storage upload still running winds down on its own (the
        // requests that decide what stays on the server end, bounded by the stall time-out,
        // and a multipart upload is aborted) and goes when it ends; its data stays until then.
        const std::unique_ptr<PendingUpload> cancelled = std::move(m_current);
        if (ZelkorS3::UploadHandle* handle = cancelled->handle) {
            disconnect(handle, nullptr, this, nullptr);
            if (cancelled->transferRequest) {
                handle->deleteLater();
            } else {
                const QSharedPointer<QIODevice> data = cancelled->data;
                ++m_windingDown;
                auto released = std::make_shared<bool>(false);
                const auto release = [this, handle, data, released] {
                    if (*released)
                        return;
                    *released = true;
                    handle->deleteLater();
                    if (--m_windingDown == 0)
                        emit woundDown();
                };
                connect(handle, &ZelkorS3::UploadHandle::finished, handle, release);
                connect(handle, &ZelkorS3::UploadHandle::failed, handle, release);
                handle->cancel();
            }
        }
        emit nodeUploadFailed(cancelled->node, cancelledResult);
    }
    std::deque<std::unique_ptr<PendingUpload>> queued;
    queued.swap(m_queue);
    for (const std::unique_ptr<PendingUpload>& pending : queued)
        emit nodeUploadFailed(pending->node, cancelledResult);
}
