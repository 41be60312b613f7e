#include "widgets/rebuild_progress_widget.h"

#include "build/build_task.h"
#include "zelkor_core/painting_helpers.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolTip>

namespace {

constexpr int fullTurn = 5760;
// The start angle at frame 0 plus one turn, so the difference never goes negative: the arc
// starts at twelve o'clock and turns clockwise as the frame grows.
constexpr int startAtFrameZero = 7200;
constexpr int arcSpan = 1440;

} // namespace

RebuildProgressWidget::RebuildProgressWidget(QWidget* parent, PendingCount pendingCount)
    : QWidget(parent), m_pendingCount(std::move(pendingCount))
{
    if (!m_pendingCount)
        m_pendingCount = [] { return BuildTask::pendingCount(); };
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(tr("Rebuilding programming..."));
}

QSize RebuildProgressWidget::sizeHint() const
{
    if (m_sizeHint == QSize(-1, -1)) {
        const QStyleOptionToolButton option;
        const int side = scaledPixels(24);
        m_sizeHint =
            style()->sizeFromContents(QStyle::CT_ToolButton, &option, QSize(side, side), this);
    }
    return m_sizeHint;
}

QString RebuildProgressWidget::tasksRemainingText(int count)
{
    if (count == 1)
        return tr("1 task remaining");
    return tr("%1 tasks remaining").arg(count);
}

void RebuildProgressWidget::setProgress(int frame)
{
    m_frame = frame;
    // A hidden widget is painted again when it shows, with the frame of then.
    if (isVisible())
        update();
}

bool RebuildProgressWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), tasksRemainingText(m_pendingCount()), this, rect());
        return true;
    }
    return QWidget::event(event);
}

void RebuildProgressWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Current, QPalette::Link), scaledPixels(2.0),
                        Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int offset = scaledPixels(4);
    const int side = scaledPixels(24);
    painter.drawArc(QRect(offset, offset, side, side), (startAtFrameZero - m_frame) % fullTurn,
                    arcSpan);
}
