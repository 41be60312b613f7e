#include "helpers/upload_project_progress_page.h"

#include "helpers/cloud_upload_settings_page.h"

#include "network/node_controller.h"

#include "build/build_task.h"

#include "appengine/cloud_facade_access.h"
#include "appengine/cloud_upload_access.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"

#include "project/controller_project_writer.h"
#include "project/data_file_header.h"
#include "project/flavour_definition.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_save_options.h"

#include "model/controller_upload_file_name.h"

#include "zelkor_core/io/file_system.h"
#include "zelkor_core/progress_handler.h"

#include <QCoreApplication>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <future>
#include <optional>

namespace {

constexpr std::uint32_t transferringFlags = 0x30;
constexpr int projectUploadKind = 1;
// Each part of the remote name stays within so many bytes, so that the whole name is one file
// name of at most 255 bytes.
constexpr int remoteNamePartBytes = 120;
const QLatin1String remoteNameSuffix(".upload.tsproj");

// The name made one file-name component: no separators or forbidden characters, no leading
// dots, at most remoteNamePartBytes of UTF-8.
QString namePart(QString name)
{
    sanitiseFileName(name, QLatin1Char('_'));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    while (name.toUtf8().size() > remoteNamePartBytes)
        name.chop(1);
    if (!name.isEmpty() && QChar(name.back()).isHighSurrogate())
        name.chop(1);
    return name;
}

// Ends the stage opened in the constructor whichever way the caller returns.
class StageGuard
{
public:
    explicit StageGuard(ProgressHandler& handler) : m_handler(handler) {}
    ~StageGuard() { m_handler.endStage(); }
    StageGuard(const StageGuard&) = delete;
    StageGuard& operator=(const StageGuard&) = delete;

private:
    ProgressHandler& m_handler;
};

} // namespace

UploadProjectProgressPage::UploadProjectProgressPage(QWidget* helper, TovikAppEngine& engine,
                                                     NodeController* nodes,
                                                     const CloudFacadeAccess* cloud,
                                                     FlavourDefinition* flavour, const NodeKey* key)
    : HelperProgressPage(helper), m_engine(engine), m_nodes(nodes), m_cloud(cloud),
      m_flavour(flavour), m_key(key)
{
    qRegisterMetaType<NodeKey>("NodeKey");
}

UploadProjectProgressPage::~UploadProjectProgressPage() = default;

void UploadProjectProgressPage::retranslate()
{
    setTexts(tr("Uploading project"), QString());
}

QString UploadProjectProgressPage::percentText(qint64 progress, qint64 total)
{
    return TransferShareProgress::text(progress, total);
}

QString UploadProjectProgressPage::remoteFileName(const QString& projectBaseName, int dbId)
{
    QString base = namePart(projectBaseName);
    if (base.isEmpty())
        base = QCoreApplication::translate("QObject", "unnamed");
    // ".<controller>.upload.tsproj"; its middle is the controller's sanitised name.
    QString controller = controllerUploadFileName(0, QStringLiteral("tsproj"), dbId);
    if (controller.startsWith(QLatin1Char('.')))
        controller.remove(0, 1);
    if (controller.endsWith(remoteNameSuffix))
        controller.chop(remoteNameSuffix.size());
    return base + QLatin1Char('.') + namePart(controller) + remoteNameSuffix;
}

void UploadProjectProgressPage::run(ProgressHandler& handler)
{
    m_handler = &handler;
    struct ClearHandler
    {
        ProgressHandler*& handler;
        ~ClearHandler() { handler = nullptr; }
    } clear{m_handler};
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::ExcludeSocketNotifiers);
    if (!m_file && !prepareProjectFile(handler)) {
        if (!handler.isCancelled())
            emit complete();
        return;
    }
    upload(handler);
    if (!handler.isCancelled())
        emit complete();
}

bool UploadProjectProgressPage::prepareProjectFile(ProgressHandler& handler)
{
    // The steps before the transfer fill the bar once; the transfer then has the whole bar to
    // itself, on this run as on Retry, so that the bar and the detail's percentage are one.
    static const qint64 weights[] = {1, 1, 2};
    ProgressHandler::WeightRecord record;
    record.weights = weights;
    record.count = 3;
    handler.beginStageWithRecord(record);
    const StageGuard stage(handler);
    if (!waitForBackgroundTasks(handler))
        return false;
    requestResourceList(handler);
    return writeProjectFile(handler);
}

bool UploadProjectProgressPage::waitForBackgroundTasks(ProgressHandler& handler)
{
    handler.setText(tr("Waiting for background tasks to finish"));
    BuildTask::waitForBuildsWithProgress(handler);
    if (handler.isCancelled())
        return false;
    handler.advance(1);
    return true;
}

void UploadProjectProgressPage::requestResourceList(ProgressHandler& handler)
{
    if (m_key && (m_key->deviceType != 0 || !m_key->serial.isEmpty()) && m_nodes && m_flavour) {
        handler.setText(tr("Requesting resources list"));
        handler.beginStage(0);
        const StageGuard stage(handler);
        std::set<QUuid> resources;
        std::promise<void> promise;
        std::future<void> future = promise.get_future();
        // A refused request (an unknown node, a list already asked for) leaves the set as it
        // is. An accepted one is always answered: by the list, its time-out or the session's
        // end, so the wait ends and the promise outlives every use of it.
        if (m_nodes->requestResources(*m_key, &resources, &promise)) {
            while (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                handler.advance(1);
            }
            m_flavour->resourceUuids() = std::move(resources);
        }
    }
    handler.advance(1);
}

bool UploadProjectProgressPage::writeProjectFile(ProgressHandler& handler)
{
    m_file = QSharedPointer<QTemporaryFile>::create();
    if (!m_file->open()) {
        m_file.reset();
        m_result = 2;
        return false;
    }
    PendaxTessaroProject* document = m_engine.activeProject();
    // Both paths send a complete project file: the header leads the controller data, so what
    // "Download Project..." gets back from the controller opens as a project, and the header's
    // save revision is the one the controller reports as the revision it runs.
    std::optional<DataFileHeader> header;
    if (document)
        header =
            controllerCopyHeader(document->databaseId(), m_flavour ? m_flavour->flavourCode() : 0);
    ProjectSaveOptions options;
    options.controllerId = 0;
    options.resourceMask = uploadResourceMask;
    if (m_flavour)
        options.placeholderResources = m_flavour->resourceUuids();
    const bool written =
        document &&
        projectWriteForUpload(*document, options, *m_file, header ? &*header : nullptr, &handler) &&
        m_file->flush();
    if (!written) {
        // A partly written project is never sent; without a cancel the run ends as a failed
        // connection, and Retry writes again.
        m_file.reset();
        m_result = 2;
        return false;
    }
    handler.advance(1);
    return true;
}

bool UploadProjectProgressPage::isLocalNode() const
{
    return m_nodes && m_key && !m_nodes->getNodeInfo(*m_key).reachAddress.ip().isNull();
}

void UploadProjectProgressPage::upload(ProgressHandler& handler)
{
    handler.setText(tr("Uploading project"));
    if (isLocalNode())
        uploadLocal(handler);
    else
        uploadViaRemoteSite(handler);
}

void UploadProjectProgressPage::uploadLocal(ProgressHandler& handler)
{
    if (!m_nodes || !m_key) {
        m_result = 2;
        return;
    }
    if (m_nodes->getNodeInfo(*m_key).flags & transferringFlags) {
        m_result = 3;
        return;
    }
    beginShare(handler);
    m_file->seek(0);
    const NodeKey key = *m_key;
    const QMetaObject::Connection progress =
        connect(m_nodes, &NodeController::nodeUploadProgress, this,
                [this, key](const NodeKey& node, int value, int total) {
                    if (node == key)
                        reportProgress(value, total);
                });
    const QMetaObject::Connection result = connect(m_nodes, &NodeController::nodeUploadResult, this,
                                                   [this, key](const NodeKey& node, int code) {
                                                       if (node == key)
                                                           finishUpload(code);
                                                   });
    if (!m_nodes->uploadProject(key, m_file, projectUploadKind)) {
        // Not started: a failed connection rather than a code left from an earlier run.
        disconnect(progress);
        disconnect(result);
        finishUpload(2);
        return;
    }
    runTransferLoop(true);
    disconnect(progress);
    disconnect(result);
}

void UploadProjectProgressPage::uploadViaRemoteSite(ProgressHandler& handler)
{
    std::unique_ptr<CloudUploadAccess> manager = m_cloud ? m_cloud->createUploadManager() : nullptr;
    if (!manager || !manager->object() || !m_key) {
        m_result = 2;
        return;
    }
    beginShare(handler);
    QObject* source = manager->object();
    connect(source, SIGNAL(nodeUploadProgress(NodeKey, int, int)), this,
            SLOT(onRemoteProgress(NodeKey, int, int)));
    connect(source, SIGNAL(nodeUploadSucceeded(NodeKey)), this, SLOT(onRemoteSucceeded(NodeKey)));
    connect(source, SIGNAL(nodeUploadFailed(NodeKey, int)), this,
            SLOT(onRemoteFailed(NodeKey, int)));
    m_file->seek(0);
    const QString name = remoteFileName(projectBaseName(m_engine.activeProject()));
    const bool uploadOnly =
        !CloudUploadSettingsPage::transferProjectAfterUpload(m_engine.preferences());
    QString message;
    if (!manager->queueUpload(name, *m_key, m_file, uploadOnly, message)) {
        finishUpload(2);
        return;
    }
    runTransferLoop(false);
    disconnect(source, nullptr, this, nullptr);
    if (m_result == 5) {
        // Cancelled here: the manager ends the upload and clears what it started on the storage
        // (an open multipart upload) in the background, and goes once that has ended.
        manager->cancelAll();
        if (manager->isWindingDown()) {
            // From here on the manager deletes itself when its woundDown comes.
            static_cast<void>(manager.release());
            connect(source, SIGNAL(woundDown()), source, SLOT(deleteLater()));
        }
    }
}

void UploadProjectProgressPage::runTransferLoop(bool cancelsUpload)
{
    if (!m_transferring)
        return;
    QTimer poll;
    poll.setInterval(cancelPollMilliseconds);
    connect(&poll, &QTimer::timeout, this, [this, cancelsUpload] {
        if (!m_handler || !m_handler->isCancelled())
            return;
        if (cancelsUpload && m_nodes && m_key)
            m_nodes->cancelUpload(*m_key);
        finishUpload(5);
    });
    poll.start();
    m_loop.exec();
}

void UploadProjectProgressPage::beginShare(ProgressHandler& handler)
{
    // From the start the detail tells how much is sent, not what the writer did last.
    m_share.begin(handler);
    m_transferring = true;
}

void UploadProjectProgressPage::reportProgress(qint64 progress, qint64 total)
{
    if (!m_handler || !m_transferring)
        return;
    m_share.report(progress, total);
}

void UploadProjectProgressPage::finishUpload(int code)
{
    if (!m_transferring)
        return;
    m_transferring = false;
    m_share.end();
    if (m_handler && code == 5)
        m_handler->cancel();
    m_result = code;
    m_loop.exit(code);
}

void UploadProjectProgressPage::onRemoteProgress(const NodeKey& key, int progress, int total)
{
    if (!m_key || key != *m_key || !m_transferring || total <= 0)
        return;
    reportProgress(progress, total);
}

void UploadProjectProgressPage::onRemoteSucceeded(const NodeKey& key)
{
    if (m_key && key == *m_key)
        finishUpload(0);
}

void UploadProjectProgressPage::onRemoteFailed(const NodeKey& key, int result)
{
    if (m_key && key == *m_key)
        finishUpload(result);
}
