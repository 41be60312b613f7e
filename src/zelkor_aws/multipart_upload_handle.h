// An upload of more than 5,242,880 bytes as a multipart upload: parts of 5,242,880 bytes, at most
// six on the wire at once, each read from the device only when it starts and released when it
// ends; then the completion with every part's ETag in ascending order. A failed part or a cancel
// starts no new part and, once the parts in flight ended (a cancel aborts them), aborts the
// upload; so does a failed completion. An initiation that names no upload fails at once. A
// cancel once the completion runs only stops the completion's retries. Exactly one final signal.
#pragma once

#include "zelkor_aws/part_state.h"
#include "zelkor_aws/upload_handle.h"

#include <QCoreApplication>

#include <vector>

namespace ZelkorS3 {

class AbortMultipartUploadReply;
class CompleteMultipartUploadReply;
class InitiateMultipartUploadReply;

class MultipartUploadHandle : public UploadHandle
{
    // Its texts are translated under its own name, as the translation files give them.
    Q_DECLARE_TR_FUNCTIONS(ZelkorS3::MultipartUploadHandle)

public:
    static constexpr qint64 partSize = PartState::partSize;
    static constexpr int maxPartsInFlight = 6;

    MultipartUploadHandle(const ObjectLocation& location, QIODevice* device,
                          RequestExecutor* requestExecutor, QObject* parent);
    ~MultipartUploadHandle() override;

    void start() override;
    void cancel() override;

private:
    void onInitiateFinished();
    void onInitiateError();
    void startParts();
    // False when the device did not deliver the part's bytes.
    bool startNextPart();
    void onPartProgress(qint64 bytesTransferred, qint64 totalBytes);
    void onPartFinished();
    void onPartError();
    void endPart(qint64 partNumber);
    void completeUpload();
    void abortUpload();
    void end(bool stored);

    InitiateMultipartUploadReply* m_initiateReply = nullptr;
    qint64 m_completedParts = 0;
    std::vector<PartState> m_parts;
    std::vector<qint64> m_inFlight;
    qint64 m_nextPartNumber = 1;
    qint64 m_bytesSent = 0;
    qint64 m_totalSize = 0;
    CompleteMultipartUploadReply* m_completeReply = nullptr;
    AbortMultipartUploadReply* m_abortReply = nullptr;
    bool m_aborting = false;
    bool m_done = false;
    QString m_uploadId;
};

} // namespace ZelkorS3
