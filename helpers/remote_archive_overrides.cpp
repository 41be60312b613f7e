#include "helpers/remote_archive_overrides.h"

#include "helpers/tessaro_override_database_storage.h"

#include "network/node_controller.h"
#include "network/node_watcher.h"

#include "protocols/size_text.h"

#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>

namespace {

constexpr std::uint8_t overridesControllerType = 7;

} // namespace

RemoteArchiveOverrides::RemoteArchiveOverrides(TovikAppEngine& engine, NodeController* nodes,
                                               const QString& serial)
    : m_nodes(nodes), m_key(overridesControllerType, serial),
      m_watcher(std::make_unique<NodeWatcher>(nodes)),
      m_storage(std::make_unique<TessaroOverrideDatabaseStorage>(engine))
{
    m_watcher->setNodeKey(m_key);
}

RemoteArchiveOverrides::~RemoteArchiveOverrides()
{
    // A wait still running (the helper destroyed from inside it) ends without this object.
    if (m_nodes && !m_finished && m_loop)
        m_nodes->cancelDownload(m_key);
}

std::int32_t RemoteArchiveOverrides::resultFromTransfer(int code)
{
    switch (code) {
    case 0:
        return Success;
    case 1:
        return TimedOut;
    case 2:
        return ConnectionError;
    case 3:
        return ControllerError;
    case 5:
        return Cancelled;
    case 7:
        return TooLarge;
    default:
        return Unknown;
    }
}

void RemoteArchiveOverrides::finish(std::int32_t result)
{
    m_result = result;
    m_finished = true;
    if (m_loop)
        m_loop->quit();
}

void RemoteArchiveOverrides::downloadOverrides(ProgressHandler& handler)
{
    m_finished = false;
    if (m_watcher->isTransferring()) {
        finish(ControllerError);
        return;
    }
    handler.setText(tr("Dowloading overrides"));
    handler.beginStage(0);

    QEventLoop loop;
    m_loop = &loop;
    const NodeKey key = m_key;
    QMetaObject::Connection progress;
    QMetaObject::Connection result;
    if (m_nodes) {
        progress =
            connect(m_nodes, &NodeController::nodeDownloadProgress, this,
                    [&handler, key](const NodeKey& node, int received, int) {
                        if (node != key)
                            return;
                        handler.setValue(quint64(std::max(received, 0)));
                        handler.setDetail(
                            tr("Received %1").arg(sizeText(std::uint64_t(std::max(received, 0)))));
                    });
        result = connect(m_nodes, &NodeController::nodeDownloadResult, this,
                         [this, &handler, key](const NodeKey& node, int code) {
                             if (node != key || m_finished)
                                 return;
                             handler.endStage();
                             finish(resultFromTransfer(code));
                         });
    }

    m_downloadLimit = m_nodes ? m_nodes->overrideDownloadLimit() : 0;
    // A retried download starts from an empty file.
    const QSharedPointer<QIODevice> target = m_storage->downloadTarget();
    if (auto* file = qobject_cast<QFile*>(target.data())) {
        if (!file->isOpen())
            file->open(QIODevice::WriteOnly);
        file->resize(0);
        file->seek(0);
    }
    if (!m_nodes || !m_nodes->downloadOverrideDatabase(m_key, target)) {
        handler.endStage();
        finish(NotStarted);
    } else if (!m_finished) {
        loop.exec();
    }
    disconnect(progress);
    disconnect(result);
    m_loop = nullptr;
    // The bytes of a download that failed or was refused are of no use.
    if (!succeeded())
        m_storage->discardDownload();
    // A download that ended well is looked at before the helper calls it complete.
    if (m_finished && m_result == Success) {
        switch (m_storage->load()) {
        case OverrideDatabaseStorage::Content::Empty:
            m_result = NothingToApply;
            break;
        case OverrideDatabaseStorage::Content::NotOverrides:
            m_result = NotAnOverrideFile;
            break;
        case OverrideDatabaseStorage::Content::Database:
            break;
        }
    }
}

void RemoteArchiveOverrides::cancel()
{
    if (m_finished || !m_loop)
        return;
    // The abort's own result (cancelled) ends the wait; a controller that no longer has the
    // transfer ends it here.
    if (!m_nodes || !m_nodes->cancelDownload(m_key) || !m_finished)
        finish(Cancelled);
}

bool RemoteArchiveOverrides::applyOverrides()
{
    if (!succeeded())
        return false;
    if (!m_storage->loadAndApply())
        return false;
    if (m_nodes)
        m_nodes->markNode(m_key);
    return true;
}
