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

#include <algorithm>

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
        m_freshStream = true;
        m_controller.setLogStreamNode(nodeKey(), true);
        m_receivingTimer.start();
        return;
    }
    m_receivingTimer.stop();
    setState(Stopped);
    m_controller.setLogStreamNode(nodeKey(), false);
    m_pending.clear();
    m_pendingBytes = 0;
}

void ControllerLogViewerHelperModel::clearLog()
{
    m_controller.requestLog(nodeKey());
    m_pending.clear();
    m_pendingBytes = 0;
    m_noticeDue = false;
    m_renderTimer.stop();
    m_freshStream = true;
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
    m_pending.push_back(text);
    m_pendingBytes += text.size();
    // A burst larger than the document keeps is cut at once, not first gathered whole.
    if (m_pendingBytes > keptBytes || int(m_pending.size()) > keptMessages)
        dropOldest();
    if (!m_renderTimer.isActive())
        m_renderTimer.start();
}

QByteArray ControllerLogViewerHelperModel::pendingData() const
{
    QByteArray data;
    data.reserve(int(std::min<qint64>(m_pendingBytes, keptBytes * 2)));
    for (auto message = m_pending.rbegin(); message != m_pending.rend(); ++message)
        data += *message;
    return data;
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
    if (m_freshStream) {
        m_freshStream = false;
        m_document->clear();
        forgetShown();
    }
    if (!m_pending.empty()) {
        // The burst goes in newest first, above what is shown; each message apart, so that
        // it can leave the document again on its own.
        QTextCursor cursor(m_document);
        cursor.beginEditBlock();
        for (const QByteArray& message : m_pending) {
            cursor.setPosition(0);
            cursor.insertText(renderText(message));
            // Positions, not characters: a line break of two characters takes one.
            m_shown.push_front({message.size(), cursor.position()});
            m_shownBytes += message.size();
        }
        cursor.endEditBlock();
        m_pending.clear();
        m_pendingBytes = 0;
        dropOldest();
    }
    if (m_noticeDue)
        showDroppedNotice();
    setState(Shown);
}

void ControllerLogViewerHelperModel::forgetShown()
{
    m_shown.clear();
    m_shownBytes = 0;
    m_noticeLength = 0;
}

void ControllerLogViewerHelperModel::dropOldest()
{
    // Pending messages are older than none that are shown only when nothing is shown; either
    // way the oldest of all go first, and the newest message always stays.
    const auto tooMuch = [this] {
        return m_shownBytes + m_pendingBytes > keptBytes ||
               int(m_shown.size() + m_pending.size()) > keptMessages;
    };
    if (m_freshStream && !m_shown.empty()) {
        // What the last stream showed goes anyway at the next render.
        m_freshStream = false;
        m_document->clear();
        forgetShown();
    }
    bool dropped = false;
    if (!m_shown.empty()) {
        const int end = m_document->characterCount() - 1 - m_noticeLength;
        int characters = 0;
        while (tooMuch() && !m_shown.empty() && (m_shown.size() + m_pending.size()) > 1) {
            characters += m_shown.back().characters;
            m_shownBytes -= m_shown.back().bytes;
            m_shown.pop_back();
            dropped = true;
        }
        if (characters > 0) {
            QTextCursor cursor(m_document);
            cursor.setPosition(std::max(0, end - characters));
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
    }
    while (tooMuch() && m_pending.size() > 1) {
        m_pendingBytes -= m_pending.front().size();
        m_pending.pop_front();
        dropped = true;
    }
    if (dropped)
        m_noticeDue = true;
}

void ControllerLogViewerHelperModel::showDroppedNotice()
{
    m_noticeDue = false;
    if (m_noticeLength > 0)
        return;
    QTextCursor cursor(m_document);
    cursor.movePosition(QTextCursor::End);
    const int start = cursor.position();
    cursor.insertText(QLatin1Char('\n') + tr("older messages were dropped"));
    m_noticeLength = cursor.position() - start;
}
