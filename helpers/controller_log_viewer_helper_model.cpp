#include "helpers/controller_log_viewer_helper_model.h"

#include "network/node_controller.h"
#include "network/node_watcher.h"

#include "widgets/theme_icons.h"

#include "appengine/style_hooks.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QPlainTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr char logRecordStart = 0x07;
constexpr int logOffsetField = 3;
constexpr int logTimeField = 6;
constexpr int logTextField = 15;

// A hexadecimal field; 0 when it is not one.
qint64 logHexField(const QByteArray& record, int offset, int length)
{
    bool ok = false;
    const qint64 value = record.mid(offset, length).toLongLong(&ok, 16);
    return ok ? value : 0;
}

} // namespace

ControllerLogViewerHelperModel::ControllerLogViewerHelperModel(NodeController& controller,
                                                               const QString& serial)
    : m_controller(controller), m_watcher(new NodeWatcher(&controller)),
      m_document(new QTextDocument(this)), m_clearAction(new QAction(this))
{
    m_watcher->setParent(this);
    m_watcher->setNodeKey(NodeKey(controllerDeviceType, serial));
    m_document->setDocumentLayout(new QPlainTextDocumentLayout(m_document));
    m_renderTimer.setSingleShot(true);
    m_renderTimer.setInterval(renderMilliseconds);
    connect(&m_renderTimer, &QTimer::timeout, this, &ControllerLogViewerHelperModel::renderLog);
    m_receivingTimer.setSingleShot(true);
    m_receivingTimer.setInterval(receivingMilliseconds);
    connect(&m_receivingTimer, &QTimer::timeout, this, [this] { setState(Shown); });
    connect(&controller, &NodeController::nodeLogMessage, this,
            &ControllerLogViewerHelperModel::onNodeLogMessage);
    retranslate();
    updateIcon();
}

ControllerLogViewerHelperModel::~ControllerLogViewerHelperModel() = default;

const NodeKey& ControllerLogViewerHelperModel::nodeKey() const
{
    return m_watcher->nodeKey();
}

void ControllerLogViewerHelperModel::retranslate()
{
    StyleHooks::setActionText(m_clearAction, tr("Clear log..."),
                              tr("Permanently delete log history"));
}

void ControllerLogViewerHelperModel::updateIcon()
{
    m_clearAction->setIcon(createThemeIcon(u"delete", {{QIcon::Normal, QIcon::Off}}));
}

void ControllerLogViewerHelperModel::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged();
}

void ControllerLogViewerHelperModel::setStreaming(bool on)
{
    if (on) {
        setState(m_state == Idle ? Receiving : Shown);
        m_controller.setLogStreamNode(nodeKey(), true);
        m_receivingTimer.start();
        return;
    }
    m_receivingTimer.stop();
    setState(Stopped);
    m_controller.setLogStreamNode(nodeKey(), false);
    m_pending.clear();
}

void ControllerLogViewerHelperModel::clearLog()
{
    m_controller.requestLog(nodeKey());
    m_pending.clear();
    m_renderTimer.stop();
    renderLog();
}

bool ControllerLogViewerHelperModel::isEmpty() const
{
    return m_document->isEmpty();
}

void ControllerLogViewerHelperModel::onNodeLogMessage(const NodeKey& key, const QByteArray& text)
{
    if (key != nodeKey())
        return;
    m_pending.prepend(text);
    if (!m_renderTimer.isActive())
        m_renderTimer.start();
}

QString ControllerLogViewerHelperModel::renderText(const QByteArray& data)
{
    int start = data.indexOf(logRecordStart);
    if (start < 0)
        return QString();
    const QLocale locale = QLocale::system();
    const QString timeFormat = NodeWatcher::timeFormat();
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    QString text;
    while (start >= 0) {
        const int next = start + logOffsetField <= data.size()
                             ? data.indexOf(logRecordStart, start + logOffsetField)
                             : -1;
        const int end = next < 0 ? data.size() : next;
        const QByteArray record = data.mid(start, end - start);
        const qint64 offsetSeconds = logHexField(record, logOffsetField, 3) * 60 - 86400;
        const qint64 seconds = logHexField(record, logTimeField, 9);
        const QDateTime time =
            QDateTime::fromMSecsSinceEpoch(seconds * 1000, Qt::OffsetFromUTC, int(offsetSeconds));
        text += locale.toString(time.date(), dateFormat);
        text += QLatin1Char(' ');
        text += locale.toString(time.time(), timeFormat);
        text += QLatin1Char(' ');
        if (record.size() > logTextField) {
            QByteArray message = record.mid(logTextField);
            const int nul = message.indexOf('\0');
            if (nul >= 0)
                message.truncate(nul);
            text += QString::fromUtf8(message);
        }
        start = next;
    }
    return text;
}

void ControllerLogViewerHelperModel::renderLog()
{
    m_document->clear();
    const QString text = renderText(m_pending);
    if (!text.isEmpty()) {
        QTextCursor cursor(m_document);
        cursor.insertText(text);
    }
    setState(Shown);
}
