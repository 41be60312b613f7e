// What the log viewer shows of one controller: while streaming, the log messages the node
// controller receives for it are kept newest first and rendered, 100 ms after the first of a
// burst, into a document of records (the local short date, the time and the message text);
// the clear action's texts and icon, and clearing the log on the controller. The state reads
// 0 idle, 1 receiving, 2 shown, 3 stopped. Main thread only.
#pragma once

#include "model/node_key.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>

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

    ControllerLogViewerHelperModel(NodeController& controller, const QString& serial);
    ~ControllerLogViewerHelperModel() override;

    NodeWatcher& watcher() const { return *m_watcher; }
    const NodeKey& nodeKey() const;
    int state() const { return m_state; }
    const QByteArray& pendingData() const { return m_pending; }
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
    void setState(int state);

    NodeController& m_controller;
    NodeWatcher* m_watcher;
    int m_state = Idle;
    QByteArray m_pending;
    QTextDocument* m_document;
    QTimer m_renderTimer;
    QTimer m_receivingTimer;
    QAction* m_clearAction;
};
