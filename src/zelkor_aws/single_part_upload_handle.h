// An upload of up to 5,242,880 bytes as one PutObject. The device's bytes are read into the
// handle first, so a device that delivers less than its size fails instead of stalling the PUT.
#pragma once

#include "zelkor_aws/upload_handle.h"

#include <QBuffer>
#include <QCoreApplication>

namespace ZelkorS3 {

class PutObjectReply;

class SinglePartUploadHandle : public UploadHandle
{
    // Its texts are translated under its own name, as the translation files give them.
    Q_DECLARE_TR_FUNCTIONS(ZelkorS3::SinglePartUploadHandle)

public:
    SinglePartUploadHandle(const ObjectLocation& location, QIODevice* device,
                           RequestExecutor* requestExecutor, QObject* parent);
    ~SinglePartUploadHandle() override;

    void start() override;
    // Aborts the PUT; `failed` follows from the event loop.
    void cancel() override;

private:
    void onPutFinished();
    void onPutError();
    void end(bool stored);

    PutObjectReply* m_putReply = nullptr;
    QBuffer m_buffer;
    bool m_done = false;
};

} // namespace ZelkorS3
