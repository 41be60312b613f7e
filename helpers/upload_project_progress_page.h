// The upload helper's progress page, where the project leaves the application: it waits for the
// frame-array builds, asks the controller which resources it holds already, writes the project's
// data for the controller behind its data file header into a temporary file (the same file
// "Save Project for Tessaro Control..." writes) and sends the file over the controller
// connection or, for a controller reached only through the remote site, through the site's
// upload manager. The file is kept between runs, so Retry sends the same bytes again. `result`
// is the last transfer's code (0 success, 1 timed out, 2 connection failed, 3 remote error,
// 5 cancelled).
#pragma once

#include "helpers/transfer_share_progress.h"

#include "widgets/util/helper/helper_page.h"
#include "widgets/util/helper/helper_progress_page.h"

#include "model/node_key.h"

#include <QEventLoop>
#include <QSharedPointer>
#include <QString>

class CloudFacadeAccess;
class FlavourDefinition;
class NodeController;
class ProgressHandler;
class QTemporaryFile;
class TovikAppEngine;

class UploadProjectProgressPage : public HelperProgressPage
{
    Q_OBJECT

public:
    // The resource-type mask of an upload.
    static constexpr std::uint32_t uploadResourceMask = 38;
    // How often a transfer in flight looks at the cancel flag.
    static constexpr int cancelPollMilliseconds = 50;

    // The node controller, the facade and the flavour may be null; key is the helper's.
    UploadProjectProgressPage(QWidget* helper, TovikAppEngine& engine, NodeController* nodes,
                              const CloudFacadeAccess* cloud, FlavourDefinition* flavour,
                              const NodeKey* key);
    ~UploadProjectProgressPage() override;

    void run(ProgressHandler& handler) override;
    void retranslate() override;

    int result() const { return m_result; }
    // The file written by the last run that wrote one; null when none is kept.
    QSharedPointer<QTemporaryFile> projectFile() const { return m_file; }

    // "<project base name>.<controller name>.upload.tsproj", each part one sanitised file-name
    // component, for the remote site.
    static QString remoteFileName(const QString& projectBaseName, int dbId = 0);
    // "%1% complete" with the whole percent of the total that progress is (0 to 100).
    static QString percentText(qint64 progress, qint64 total);

private slots:
    void onRemoteProgress(const NodeKey& key, int progress, int total);
    void onRemoteSucceeded(const NodeKey& key);
    void onRemoteFailed(const NodeKey& key, int result);

private:
    // The steps that write the file to send; false when the run ends there.
    bool prepareProjectFile(ProgressHandler& handler);
    bool waitForBackgroundTasks(ProgressHandler& handler);
    void requestResourceList(ProgressHandler& handler);
    bool writeProjectFile(ProgressHandler& handler);
    void upload(ProgressHandler& handler);
    void uploadLocal(ProgressHandler& handler);
    void uploadViaRemoteSite(ProgressHandler& handler);
    // Runs the transfer's event loop until finishUpload; leaving the page ends it with 5.
    void runTransferLoop(bool cancelsUpload);
    bool isLocalNode() const;
    // Opens the transfer's stage: the bar and the detail at 0%.
    void beginShare(ProgressHandler& handler);
    // The bar and the detail both show the report's share of the total.
    void reportProgress(qint64 progress, qint64 total);
    void finishUpload(int code);

    TovikAppEngine& m_engine;
    NodeController* m_nodes;
    const CloudFacadeAccess* m_cloud;
    FlavourDefinition* m_flavour;
    const NodeKey* m_key;
    int m_result = 2;
    QSharedPointer<QTemporaryFile> m_file;
    QEventLoop m_loop;
    ProgressHandler* m_handler = nullptr;
    bool m_transferring = false;
    // The transfer's share on the handler while it is sent.
    TransferShareProgress m_share;
};
