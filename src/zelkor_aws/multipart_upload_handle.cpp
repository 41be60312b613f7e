#include "zelkor_aws/multipart_upload_handle.h"

#include "zelkor_aws/abort_multipart_upload_reply.h"
#include "zelkor_aws/complete_multipart_upload_reply.h"
#include "zelkor_aws/initiate_multipart_upload_reply.h"
#include "zelkor_aws/s3_request_executor.h"
#include "zelkor_aws/upload_part_reply.h"

#include <QTimer>

#include <algorithm>

namespace ZelkorS3 {

MultipartUploadHandle::MultipartUploadHandle(const ObjectLocation& location, QIODevice* device,
                                             RequestExecutor* requestExecutor, QObject* parent)
    : UploadHandle(location, device, requestExecutor, parent)
{
    start();
}

MultipartUploadHandle::~MultipartUploadHandle()
{
    // Requests still running would send from the part buffers that go with the handle.
    for (PartState& part : m_parts)
        delete part.reply;
    delete m_initiateReply;
    delete m_completeReply;
    delete m_abortReply;
}

void MultipartUploadHandle::start()
{
    if (m_initiateReply || m_done || !m_uploadId.isEmpty())
        return;
    const QString keyReason = unsendableKeyReason();
    if (!keyReason.isEmpty()) {
        setFailureReason(keyReason);
        // Reported from the event loop: the caller connects once the handle is made.
        QTimer::singleShot(0, this, [this] { end(false); });
        return;
    }
    m_initiateReply = m_requestExecutor->initiateMultipartUpload(location());
    connect(m_initiateReply, &InitiateMultipartUploadReply::finished, this,
            &MultipartUploadHandle::onInitiateFinished);
    connect(m_initiateReply, &InitiateMultipartUploadReply::error, this,
            &MultipartUploadHandle::onInitiateError);
}

void MultipartUploadHandle::onInitiateFinished()
{
    m_uploadId = m_initiateReply->uploadId().value_or(QString());
    m_initiateReply->deleteLater();
    m_initiateReply = nullptr;
    if (m_uploadId.isEmpty()) {
        // Parts sent without an upload id would be stored nowhere; there is nothing to abort.
        setFailureReason(tr("The storage server's answer to the initiation names no upload"));
        end(false);
        return;
    }
    if (m_aborting)
        abortUpload();
    else
        startParts();
}

void MultipartUploadHandle::onInitiateError()
{
    setFailureReason(m_initiateReply->errorText());
    m_initiateReply->deleteLater();
    m_initiateReply = nullptr;
    end(false);
}

void MultipartUploadHandle::startParts()
{
    m_device->seek(0);
    m_totalSize = m_device->size();
    const qint64 count = (m_totalSize + partSize - 1) / partSize;
    m_parts.clear();
    m_parts.resize(static_cast<std::size_t>(count));
    if (count > 0) {
        const qint64 rest = m_totalSize % partSize;
        m_parts.back().size = rest == 0 ? partSize : rest;
    }
    const qint64 first = std::min<qint64>(count, maxPartsInFlight);
    while (!m_aborting && m_nextPartNumber <= first) {
        if (!startNextPart())
            break;
    }
}

bool MultipartUploadHandle::startNextPart()
{
    const qint64 k = m_nextPartNumber;
    PartState& part = m_parts[static_cast<std::size_t>(k - 1)];
    QByteArray bytes;
    if (m_device->seek((k - 1) * partSize))
        bytes = m_device->read(partSize);
    if (bytes.size() != part.size) {
        // The device gave less than its size: the upload cannot be whole.
        setFailureReason(tr("The file could not be read whole"));
        m_aborting = true;
        if (m_inFlight.empty())
            abortUpload();
        return false;
    }
    part.buffer->close();
    part.buffer->setData(bytes);
    bytes.clear();
    part.buffer->open(QIODevice::ReadOnly);
    UploadPartReply* reply = m_requestExecutor->uploadPart(
        {m_region, m_bucket, m_key, m_uploadId, k}, part.buffer.get());
    part.reply = reply;
    m_inFlight.push_back(k);
    m_nextPartNumber = k + 1;
    connect(reply, &UploadPartReply::progress, this, &MultipartUploadHandle::onPartProgress);
    connect(reply, &UploadPartReply::finished, this, &MultipartUploadHandle::onPartFinished);
    connect(reply, &UploadPartReply::error, this, &MultipartUploadHandle::onPartError);
    return true;
}

void MultipartUploadHandle::onPartProgress(qint64 bytesTransferred, qint64 totalBytes)
{
    auto* reply = qobject_cast<UploadPartReply*>(sender());
    // Qt's network layer closes every upload with (0, 0): the part was not sent again.
    if (!reply || (bytesTransferred == 0 && totalBytes == 0))
        return;
    PartState& part = m_parts[static_cast<std::size_t>(reply->partNumber() - 1)];
    m_bytesSent += bytesTransferred - part.bytesSent;
    part.bytesSent = bytesTransferred;
    emit progress(m_bytesSent, m_totalSize);
}

void MultipartUploadHandle::endPart(qint64 partNumber)
{
    PartState& part = m_parts[static_cast<std::size_t>(partNumber - 1)];
    part.buffer->close();
    part.buffer->setData(QByteArray());
    if (part.reply) {
        part.reply->deleteLater();
        part.reply = nullptr;
    }
    m_inFlight.erase(std::remove(m_inFlight.begin(), m_inFlight.end(), partNumber),
                     m_inFlight.end());
}

void MultipartUploadHandle::onPartFinished()
{
    auto* reply = qobject_cast<UploadPartReply*>(sender());
    if (!reply)
        return;
    const qint64 k = reply->partNumber();
    PartState& part = m_parts[static_cast<std::size_t>(k - 1)];
    m_bytesSent += part.size - part.bytesSent;
    part.bytesSent = part.size;
    emit progress(m_bytesSent, m_totalSize);
    part.eTag = reply->eTag().value_or(QString());
    endPart(k);
    ++m_completedParts;
    const auto count = static_cast<qint64>(m_parts.size());
    if (m_aborting) {
        if (m_inFlight.empty())
            abortUpload();
    } else if (m_completedParts < count && m_nextPartNumber <= count) {
        startNextPart();
    } else if (m_completedParts == count) {
        completeUpload();
    }
}

void MultipartUploadHandle::onPartError()
{
    auto* reply = qobject_cast<UploadPartReply*>(sender());
    if (!reply)
        return;
    setFailureReason(reply->errorText());
    endPart(reply->partNumber());
    m_aborting = true;
    if (m_inFlight.empty())
        abortUpload();
}

void MultipartUploadHandle::completeUpload()
{
    CompleteMultipartUploadRequest request{m_region, m_bucket, m_key, m_uploadId, {}};
    for (std::size_t i = 0; i < m_parts.size(); ++i)
        request.parts[static_cast<qint64>(i) + 1] = m_parts[i].eTag;
    m_completeReply = m_requestExecutor->completeMultipartUpload(request);
    connect(m_completeReply, &CompleteMultipartUploadReply::finished, this, [this] {
        m_completeReply->deleteLater();
        m_completeReply = nullptr;
        end(true);
    });
    connect(m_completeReply, &CompleteMultipartUploadReply::error, this, [this] {
        setFailureReason(m_completeReply->errorText());
        m_completeReply->deleteLater();
        m_completeReply = nullptr;
        // The parts would stay stored (and billed) under an upload nobody completes.
        abortUpload();
    });
}

void MultipartUploadHandle::abortUpload()
{
    if (m_abortReply || m_done)
        return;
    m_abortReply = m_requestExecutor->abortMultipartUpload({m_region, m_bucket, m_key, m_uploadId});
    const auto ended = [this] {
        m_abortReply->deleteLater();
        m_abortReply = nullptr;
        end(false);
    };
    connect(m_abortReply, &AbortMultipartUploadReply::finished, this, ended);
    connect(m_abortReply, &AbortMultipartUploadReply::error, this, ended);
}

void MultipartUploadHandle::cancel()
{
    m_aborting = true;
    if (m_done)
        return;
    if (m_completeReply) {
        // The completion decides: it is not aborted, only not retried.
        m_completeReply->cancelRetries();
        return;
    }
    if (m_abortReply)
        return;
    setFailureReason(tr("Cancelled"));
    if (!m_parts.empty()) {
        // Their errors come from the event loop; the last one sends the abort.
        for (const qint64 k : m_inFlight)
            if (UploadPartReply* reply = m_parts[static_cast<std::size_t>(k - 1)].reply)
                reply->abort();
        if (m_inFlight.empty())
            abortUpload();
        return;
    }
    if (m_initiateReply)
        m_initiateReply->cancelRetries();
}

void MultipartUploadHandle::end(bool stored)
{
    if (m_done)
        return;
    m_done = true;
    if (stored)
        emit finished();
    else
        emit failed();
}

} // namespace ZelkorS3
