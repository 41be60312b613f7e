// The progress page that sends one firmware image to one device through the node controller and
// keeps the upload's result: 0 success, 1 timed out, 2 connection failed, 3 remote error, 5
// cancelled or no image. The run waits in a local event loop for the result; leaving the page by
// Back or Cancel aborts the transfer. The firmware helpers and the preparation module read the
// result once the page completes.
#pragma once

#include "helpers/transfer_share_progress.h"

#include "widgets/util/helper/helper_progress_page.h"

#include "model/node_key.h"

#include <QString>

class NodeController;
class ProgressHandler;
class QEventLoop;

class ReloadFirmwarePage : public HelperProgressPage
{
    Q_OBJECT

public:
    // Refused and Rejected are the controller's own answers to a transfer, errors it reports as
    // RemoteError is.
    enum Result {
        Success = 0,
        TimedOut = 1,
        ConnectionFailed = 2,
        RemoteError = 3,
        Refused = 4,
        Cancelled = 5,
        Rejected = 6
    };

    // Firmware images are far smaller: a larger file is refused as no image, before anything
    // is sent.
    static constexpr qint64 largestImageBytes = 0x7FFFFFFF;

    // The path may use a search-path prefix such as "firmware:".
    ReloadFirmwarePage(QWidget* helper, NodeController& controller, QString firmwarePath);
    ~ReloadFirmwarePage() override;

    void setNodeKey(const NodeKey& key) { m_key = key; }
    const NodeKey& nodeKey() const { return m_key; }
    const QString& firmwarePath() const { return m_firmwarePath; }
    int result() const { return m_result; }

    // The bytes one step of the progress counts for the device type: 512 for the types 109, 110
    // and 114, 1024 for all others.
    static int blockShift(std::uint8_t deviceType);

    // Back and Cancel abort a running upload first; leaving is always allowed.
    bool leave(HelperLeaveReason reason) override;
    void run(ProgressHandler& progress) override;

private:
    void upload(ProgressHandler& progress);
    void onProgress(const NodeKey& key, int progress, int total);
    void onResult(const NodeKey& key, int result);
    void endStage();

    NodeController& m_controller;
    NodeKey m_key;
    QString m_firmwarePath;
    ProgressHandler* m_progress = nullptr;
    // The bar and the detail "%1% complete" show one share of the image at every report.
    TransferShareProgress m_share;
    int m_result = ConnectionFailed;
    QEventLoop* m_loop = nullptr;
};
