#include "helpers/reload_firmware_page.h"

#include "network/node_controller.h"

#include "widgets/util/product_constants.h"

#include "zelkor_core/progress_handler.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSharedPointer>

ReloadFirmwarePage::ReloadFirmwarePage(QWidget* helper, NodeController& controller,
                                       QString firmwarePath)
    : HelperProgressPage(helper), m_controller(controller), m_firmwarePath(std::move(firmwarePath))
{
}

ReloadFirmwarePage::~ReloadFirmwarePage() = default;

int ReloadFirmwarePage::blockShift(std::uint8_t deviceType)
{
    return deviceType == 109 || deviceType == 110 || deviceType == 114 ? 9 : 10;
}

bool ReloadFirmwarePage::leave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Back || reason == HelperLeaveReason::Cancel)
        m_controller.cancelUpload(m_key);
    return HelperProgressPage::leave(reason);
}

void ReloadFirmwarePage::run(ProgressHandler& progress)
{
    if (!m_key.isEmpty())
        upload(progress);
    if (!progress.isCancelled())
        emit complete();
}

void ReloadFirmwarePage::upload(ProgressHandler& progress)
{
    const auto file = QSharedPointer<QFile>::create(m_firmwarePath);
    // A folder "exists" too; only a regular file with bytes in it, and not too many, is an image.
    const QFileInfo info(*file);
    if (!info.isFile() || info.size() <= 0 || info.size() > largestImageBytes) {
        execNotice(tr("The firmware file was not found."),
                   tr("Try reinstalling %1").arg(ProductConstants::applicationName), tr("Ok"));
        m_result = Cancelled;
        return;
    }
    m_progress = &progress;
    progress.setText(tr("Uploading firmware to %1...").arg(m_key.serial));
    const QMetaObject::Connection progressed = connect(
        &m_controller, &NodeController::nodeUploadProgress, this, &ReloadFirmwarePage::onProgress);
    const QMetaObject::Connection ended = connect(&m_controller, &NodeController::nodeUploadResult,
                                                  this, &ReloadFirmwarePage::onResult);
    // The stage counts the image's blocks until the first share of it is shown.
    m_share.begin(progress, quint64(info.size()) >> blockShift(m_key.deviceType));
    // A run that cannot start an upload reports a failed connection, never an earlier success.
    m_result = ConnectionFailed;
    if (file->open(QIODevice::ReadOnly) && m_controller.uploadFirmware(m_key, file)) {
        QEventLoop loop;
        m_loop = &loop;
        loop.exec();
        m_loop = nullptr;
    }
    endStage();
    disconnect(progressed);
    disconnect(ended);
    m_progress = nullptr;
}

void ReloadFirmwarePage::endStage()
{
    m_share.end();
}

void ReloadFirmwarePage::onProgress(const NodeKey& key, int progress, int total)
{
    if (!m_progress || key != m_key)
        return;
    m_share.report(progress, total);
}

void ReloadFirmwarePage::onResult(const NodeKey& key, int result)
{
    if (!m_progress || key != m_key)
        return;
    endStage();
    m_result = result;
    if (result == Cancelled)
        m_progress->cancel();
    if (m_loop)
        m_loop->quit();
}
