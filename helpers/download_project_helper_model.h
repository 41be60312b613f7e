// What the download-project helper holds across its pages: the chosen controller (followed by a
// watcher), the path of the project file to write and the outcome of the last attempt. One
// attempt downloads the controller's running project into a save file at the path, committed
// only when the controller ends the transfer with success, so a failed or cancelled attempt
// leaves an existing file untouched; an opened result is posted as a FileOpenedEvent.
#pragma once

#include "model/node_key.h"

#include <QObject>
#include <QString>

#include <cstdint>

class NodeController;
class NodeWatcher;
class ProgressHandler;

enum class DownloadProjectResult : std::int32_t {
    Success = 0,
    NotStarted = 1,
    Cancelled = 2,
    TimedOut = 3,
    WriteError = 4,
    ConnectionError = 5,
    ControllerError = 6,
    Unknown = 7,
    // The controller sent more than NodeController::downloadLimit bytes.
    TooLarge = 8,
};

class DownloadProjectHelperModel : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint8_t controllerDeviceType = 7;

    explicit DownloadProjectHelperModel(NodeController& controller);
    ~DownloadProjectHelperModel() override;

    NodeController& controller() const { return m_controller; }
    NodeWatcher& watcher() const { return *m_watcher; }
    const NodeKey& nodeKey() const;
    void setControllerSerial(const QString& serial);

    const QString& savePath() const { return m_savePath; }
    void setSavePath(const QString& path) { m_savePath = path; }
    DownloadProjectResult result() const { return m_result; }
    bool isFinished() const { return m_finished; }
    bool succeeded() const;

    // One attempt, pumping the event loop until the transfer ends or the handler is cancelled.
    void downloadProject(ProgressHandler& progress);
    // Posts the open request for a saved file that exists; false when nothing was posted.
    bool openDownloadedProject() const;

    // The result of a controller's transfer result code.
    static DownloadProjectResult resultOfTransfer(int code);

public slots:
    void onNodeDownloadResult(const NodeKey& key, int result);

private:
    NodeController& m_controller;
    NodeWatcher* m_watcher;
    QString m_savePath;
    DownloadProjectResult m_result = DownloadProjectResult::Success;
    bool m_finished = false;
};
