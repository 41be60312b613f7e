#include "zelkor_aws/single_part_upload_handle.h"

#include "zelkor_aws/put_object_reply.h"
#include "zelkor_aws/s3_request_executor.h"

#include <QTimer>

namespace ZelkorS3 {

SinglePartUploadHandle::SinglePartUploadHandle(const ObjectLocation& location, QIODevice* device,
                                               RequestExecutor* requestExecutor, QObject* parent)
    : UploadHandle(location, device, requestExecutor, parent)
{
    start();
}

SinglePartUploadHandle::~SinglePartUploadHandle()
{
    // A PUT still running would send from the buffer that goes with the handle.
    delete m_putReply;
}

void SinglePartUploadHandle::start()
{
    if (m_putReply || m_done)
        return;
    const qint64 size = m_device ? m_device->size() : -1;
    QByteArray bytes;
    if (size >= 0 && m_device->seek(0))
        bytes = m_device->read(size);
    const QString keyReason = unsendableKeyReason();
    if (size < 0 || bytes.size() != size || !keyReason.isEmpty()) {
        setFailureReason(keyReason.isEmpty() ? tr("The file could not be read whole") : keyReason);
        // Reported from the event loop: the caller connects once the handle is made.
        QTimer::singleShot(0, this, [this] { end(false); });
        return;
    }
    m_buffer.setData(bytes);
    m_buffer.open(QIODevice::ReadOnly);
    m_putReply = m_requestExecutor->putObject(location(), &m_buffer);
    connect(m_putReply, &PutObjectReply::progress, this, &UploadHandle::progress);
    connect(m_putReply, &PutObjectReply::finished, this, &SinglePartUploadHandle::onPutFinished);
    connect(m_putReply, &PutObjectReply::error, this, &SinglePartUploadHandle::onPutError);
}

void SinglePartUploadHandle::cancel()
{
    if (!m_putReply)
        return;
    setFailureReason(tr("Cancelled"));
    m_putReply->abort();
}

void SinglePartUploadHandle::onPutFinished()
{
    end(true);
}

void SinglePartUploadHandle::onPutError()
{
    setFailureReason(m_putReply->errorText());
    end(false);
}

void SinglePartUploadHandle::end(bool stored)
{
    if (m_putReply) {
        m_putReply->deleteLater();
        m_putReply = nullptr;
    }
    if (m_done)
        return;
    m_done = true;
    if (stored)
        emit finished();
    else
        emit failed();
}

} // namespace ZelkorS3
