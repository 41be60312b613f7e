// The controller's overrides as the download-and-apply helper handles them: the watcher on the
// controller, the storage the download writes into, and the outcome of the last download (its
// own codes: 0 success, 1 not started, 2 cancelled, 3 timed out, 4 write error, 5 connection
// error, 6 error at the controller or busy, 7 unknown, 10 past the download limit). A download
// that does not end well leaves nothing in the storage's folder. Only the signals of this
// controller's transfer end the wait, and cancel() aborts the transfer so the wait ends at once.
// Main thread only.
#pragma once

#include "model/node_key.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <memory>

class NodeController;
class NodeWatcher;
class OverrideDatabaseStorage;
class ProgressHandler;
class QEventLoop;
class TovikAppEngine;

class RemoteArchiveOverrides : public QObject
{
    Q_OBJECT

public:
    enum Result : std::int32_t {
        Success = 0,
        NotStarted = 1,
        Cancelled = 2,
        TimedOut = 3,
        WriteError = 4,
        ConnectionError = 5,
        ControllerError = 6,
        Unknown = 7,
        // The controller's download ended well but held nothing, or no override database.
        NothingToApply = 8,
        NotAnOverrideFile = 9,
        // The controller sent more than the override download limit; what it sent is removed.
        TooLarge = 10,
    };

    // The controller may be null (no node controller in the engine): nothing ever starts.
    RemoteArchiveOverrides(TovikAppEngine& engine, NodeController* nodes, const QString& serial);
    ~RemoteArchiveOverrides() override;

    // The helper's own code for a controller transfer result.
    static std::int32_t resultFromTransfer(int code);

    // Downloads the override database into the storage's file, emptied first, and opens what
    // arrived; returns with the result.
    void downloadOverrides(ProgressHandler& handler);
    // Aborts a running download of this controller; the wait ends with "cancelled".
    void cancel();
    // Expands, opens and applies the download, then marks the controller's overrides applied.
    bool applyOverrides();
    bool succeeded() const { return m_finished && m_result == Success; }
    bool isFinished() const { return m_finished; }
    std::int32_t result() const { return m_result; }
    // The most bytes the last download could bring.
    std::int64_t downloadLimit() const { return m_downloadLimit; }

    const NodeKey& key() const { return m_key; }
    NodeWatcher& watcher() const { return *m_watcher; }
    OverrideDatabaseStorage& storage() const { return *m_storage; }

private:
    void finish(std::int32_t result);

    NodeController* m_nodes;
    NodeKey m_key;
    std::unique_ptr<NodeWatcher> m_watcher;
    std::unique_ptr<OverrideDatabaseStorage> m_storage;
    std::int32_t m_result = Success;
    std::int64_t m_downloadLimit = 0;
    bool m_finished = false;
    QPointer<QEventLoop> m_loop;
};
