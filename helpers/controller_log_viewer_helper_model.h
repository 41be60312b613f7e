// What the log viewer shows of one controller: while streaming, the log messages the node
// controller receives for it are gathered and rendered, 100 ms after the first of a burst, at
// the top of a document of records (the local short date, the time and the message text), so
// the newest come first and each burst costs what it brings. The document keeps the newest
// keptMessages messages and at most keptBytes of their data; older ones leave it from the
// bottom and a last line says "older messages were dropped". Also the clear action's texts and
// icon, and clearing the log on the controller. The state reads 0 idle, 1 receiving, 2 shown,
// 3 stopped. Main thread only.
#pragma once

#include "model/node_key.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

#include <deque>

class NodeController;
class NodeWatcher;
class QAction;
class QTextDocument;

class ControllerLogViewerHelperModel : public QObject
{
    Q_OBJECT

public:
    enum State { Idle = 0, Receiving = 1, Shown = 2, Stopped = 3 };
    static constexpr std::uint8_t controllerDeviceType = 7;
    static constexpr int renderMilliseconds = 100;
    static constexpr int receivingMilliseconds = 1000;
    // What the document keeps of the stream: the newest messages up to both bounds.
    static constexpr int keptMessages = 5000;
    static constexpr qint64 keptBytes = 4 * 1024 * 1024;

    ControllerLogViewerHelperModel(NodeController& controller, const QString& serial);
    ~ControllerLogViewerHelperModel() override;

    NodeWatcher& watcher() const { return *m_watcher; }
    const NodeKey& nodeKey() const;
    int state() const { return m_state; }
    // The messages received and not yet rendered, newest first.
    QByteArray pendingData() const;
    // The messages the document shows, and their bytes.
    int shownMessages() const { return int(m_shown.size()); }
    qint64 shownBytes() const { return m_shownBytes; }
    bool olderDropped() const { return m_noticeLength > 0; }
    QTextDocument* document() const { return m_document; }
    QAction* clearAction() const { return m_clearAction; }

    void setStreaming(bool on);
    // Clears the log on the controller, without waiting for an answer, and the view at once.
    void clearLog();
    bool isEmpty() const;
    void retranslate();
    void updateIcon();

    // The text of the records in the data, as rendering puts it into the document.
    static QString renderText(const QByteArray& data);

public slots:
    void onNodeLogMessage(const NodeKey& key, const QByteArray& text);
    void renderLog();

signals:
    void stateChanged();

private:
    // One rendered message: its bytes and the characters it takes in the document.
    struct ShownMessage
    {
        qint64 bytes = 0;
        int characters = 0;
    };

    void setState(int state);
    void forgetShown();
    // Drops the oldest messages, pending ones first, until both bounds hold.
    void dropOldest();
    void showDroppedNotice();

    NodeController& m_controller;
    NodeWatcher* m_watcher;
    int m_state = Idle;
    // Received messages not yet rendered, oldest first.
    std::deque<QByteArray> m_pending;
    qint64 m_pendingBytes = 0;
    // Rendered messages, newest first, as the document holds them.
    std::deque<ShownMessage> m_shown;
    qint64 m_shownBytes = 0;
    // The notice's characters at the end of the document; 0 while nothing was dropped.
    int m_noticeLength = 0;
    // A new stream replaces what the document shows at its first render.
    bool m_freshStream = true;
    // Messages were dropped before the notice could be shown.
    bool m_noticeDue = false;
    QTextDocument* m_document;
    QTimer m_renderTimer;
    QTimer m_receivingTimer;
    QAction* m_clearAction;
};
