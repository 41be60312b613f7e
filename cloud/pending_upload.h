// One queued or running upload of the cloud upload manager: the file for the controller, its
// bytes, the portal's requests while they run, and whether it was cancelled.
#pragma once

#include "model/cloud_connection.h"
#include "model/node_key.h"

#include <QIODevice>
#include <QSharedPointer>
#include <QString>

#include <cstdint>
#include <vector>

namespace ZelkorS3 {
class UploadHandle;
}

struct PendingUpload
{
    CloudConnection::PromisePtr<std::vector<CloudConnection::FileUploadTarget>> registration;
    std::int32_t skipTransfer = 0;
    NodeKey node;
    QString remoteId;
    CloudConnection::FileToUpload file;
    // A Qt child of the transfer executor.
    ZelkorS3::UploadHandle* handle = nullptr;
    QSharedPointer<QIODevice> data;
    CloudConnection::PromisePtr<bool> transferRequest;
    bool cancelled = false;
};
