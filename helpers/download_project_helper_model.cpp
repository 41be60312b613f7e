#include "helpers/download_project_helper_model.h"

#include "network/node_controller.h"
#include "network/node_watcher.h"

#include "protocols/size_text.h"

#include "zelkor_core/file_opened_event.h"
#include "zelkor_core/io/file_utils.h"
#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSaveFile>
#include <QSharedPointer>

namespace {

// The received count is shown at most this often: chunks arrive far faster than anyone reads.
constexpr qint64 progressTextMilliseconds = 100;

} // namespace

DownloadProjectHelperModel::DownloadProjectHelperModel(NodeController& controller)
    : m_controller(controller), m_watcher(new NodeWatcher(&controller))
{
    m_watcher->setParent(this);
}

DownloadProjectHelperModel::~DownloadProjectHelperModel() = default;

const NodeKey& DownloadProjectHelperModel::nodeKey() const
{
    return m_watcher->nodeKey();
}

void DownloadProjectHelperModel::setControllerSerial(const QString& serial)
{
    m_watcher->setNodeKey(NodeKey(controllerDeviceType, serial));
}

bool DownloadProjectHelperModel::succeeded() const
{
    return m_finished && m_result == DownloadProjectResult::Success;
}

DownloadProjectResult DownloadProjectHelperModel::resultOfTransfer(int code)
{
    switch (unsigned(code)) {
    case 0:
        return DownloadProjectResult::Success;
    case 1:
        return DownloadProjectResult::TimedOut;
    case 2:
        return DownloadProjectResult::ConnectionError;
    case 3:
        return DownloadProjectResult::ControllerError;
    case 7:
        return DownloadProjectResult::TooLarge;
    default:
        return DownloadProjectResult::Unknown;
    }
}

void DownloadProjectHelperModel::onNodeDownloadResult(const NodeKey& key, int result)
{
    if (key != nodeKey())
        return;
    m_result = resultOfTransfer(result);
    m_finished = true;
}

void DownloadProjectHelperModel::downloadProject(ProgressHandler& progress)
{
    m_finished = false;
    auto file = QSharedPointer<QSaveFile>::create(m_savePath);
    if (m_savePath.isEmpty() || !file->open(QIODevice::WriteOnly)) {
        m_result = DownloadProjectResult::WriteError;
        m_finished = true;
        return;
    }
    progress.setText(tr("Downloading the project from %1...").arg(nodeKey().serial));
    progress.beginStage(0);
    const NodeKey key = nodeKey();
    // Chunks are taken as fast as the session delivers them: the wait below turns the event
    // loop, so nothing is pumped per chunk.
    QElapsedTimer shown;
    const QMetaObject::Connection progressConnection =
        connect(&m_controller, &NodeController::nodeDownloadProgress, this,
                [&progress, &shown, key](const NodeKey& node, int received, int) {
                    if (node != key)
                        return;
                    progress.advance(1);
                    if (shown.isValid() && shown.elapsed() < progressTextMilliseconds)
                        return;
                    shown.start();
                    progress.setDetail(
                        tr("Received %1").arg(sizeText(std::uint64_t(std::max(0, received)))));
                });
    const QMetaObject::Connection resultConnection =
        connect(&m_controller, &NodeController::nodeDownloadResult, this,
                &DownloadProjectHelperModel::onNodeDownloadResult);
    if (!m_controller.downloadProject(key, ResourceType::All, file)) {
        m_result = DownloadProjectResult::NotStarted;
        m_finished = true;
    } else {
        while (!m_finished && !progress.isCancelled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!m_finished) {
            m_controller.cancelDownload(key);
            m_result = DownloadProjectResult::Cancelled;
            m_finished = true;
        }
    }
    progress.endStage();
    if (m_result == DownloadProjectResult::Success && !FileUtils::commitSaveFile(*file))
        m_result = DownloadProjectResult::WriteError;
    disconnect(progressConnection);
    disconnect(resultConnection);
}

bool DownloadProjectHelperModel::openDownloadedProject() const
{
    if (!succeeded() || !QFileInfo::exists(m_savePath))
        return false;
    QCoreApplication::postEvent(QCoreApplication::instance(), new FileOpenedEvent(m_savePath));
    return true;
}
