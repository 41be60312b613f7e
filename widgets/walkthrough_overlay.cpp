#include "widgets/walkthrough_overlay.h"

#include "widgets/util/place_beside_rect.h"
#include "widgets/walkthrough_tool_tip.h"

#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_sequence.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWindow>

WalkthroughOverlay::WalkthroughOverlay(WalkthroughExecutor& executor, QWidget* parent)
    : TranslatableWidget(parent), m_executor(executor)
{
    m_toolTip = new WalkthroughToolTip(this);
    connect(m_toolTip, &WalkthroughToolTip::closeRequested, &m_executor,
            &WalkthroughExecutor::finish);
    connect(m_toolTip, &WalkthroughToolTip::backRequested, &m_executor, &WalkthroughExecutor::back);
    connect(m_toolTip, &WalkthroughToolTip::nextRequested, &m_executor, &WalkthroughExecutor::next);
    if (parent) {
        parent->installEventFilter(this);
        resize(parent->size());
    }
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(&m_executor, &WalkthroughExecutor::stepChanged, this,
            &WalkthroughOverlay::onStepChanged);
    connect(&m_executor, &WalkthroughExecutor::finished, this, &QWidget::hide);
}

WalkthroughOverlay::~WalkthroughOverlay() = default;

void WalkthroughOverlay::onStepChanged()
{
    updateTexts();
    WalkthroughSequence* sequence = m_executor.sequence();
    m_toolTip->setProgress(sequence ? sequence->stepIndex() : 0,
                           sequence ? sequence->stepCount() : 0);
    m_toolTip->setNavigationEnabled(sequence &&
                                    sequence->navigationMode() == WalkthroughSequence::Tour);
    updateLayout();
    setVisible(m_executor.isRunning());
    raise();
    update();
}

void WalkthroughOverlay::updateTexts()
{
    WalkthroughSequence* sequence = m_executor.sequence();
    m_toolTip->setWalkthroughTitle(sequence ? sequence->title() : QString());
    m_toolTip->setStepTitle(m_executor.text());
    m_toolTip->setStepText(m_executor.detail());
}

QRect WalkthroughOverlay::highlightRect() const
{
    QWidget* target = m_executor.target();
    if (!target || target->window() != window())
        return QRect();
    const QRect area = m_executor.highlightRect();
    const QPoint inWindow = target->mapTo(target->window(), area.topLeft());
    return area.translated(mapFrom(window(), inWindow) - area.topLeft());
}

void WalkthroughOverlay::updateLayout()
{
    m_highlight = highlightRect();
    const QSize hint = m_toolTip->sizeHint();
    const QPointF corner =
        placeBesideRect(QSizeF(hint), m_executor.tipAnchor(), QRectF(m_highlight),
                        m_executor.targetAnchor(), QSizeF(width(), height()));
    m_toolTipRect = QRectF(corner, QSizeF(hint));
    m_toolTip->move(qRound(corner.x()), qRound(corner.y()));
    m_toolTip->resize(hint);
}

void WalkthroughOverlay::paintEvent(QPaintEvent*)
{
    if (m_highlight.isNull())
        return;
    QPainter painter(this);
    painter.setClipRegion(QRegion(rect()).subtracted(QRegion(m_highlight)));
    QColor veil = palette().color(QPalette::Window);
    veil.setAlphaF(0.75);
    painter.fillRect(rect(), veil);
    painter.setClipping(false);
}

bool WalkthroughOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Resize) {
        resize(static_cast<QResizeEvent*>(event)->size());
        updateLayout();
    }
    return false;
}

void WalkthroughOverlay::retranslate()
{
    updateTexts();
    updateLayout();
    update();
}

bool WalkthroughOverlay::handleWatchedEvent(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        return handlePress(receiver, event);
    // A move or resize: of the target, it moves the highlight.
    if (receiver && receiver == m_executor.target()) {
        updateLayout();
        update();
    }
    return false;
}

bool WalkthroughOverlay::isCoveredAt(const QPoint& point) const
{
    const QWidget* parent = parentWidget();
    if (!parent)
        return false;
    // Siblings after this one are stacked above it.
    const QObjectList& siblings = parent->children();
    const QPoint inParent = mapToParent(point);
    for (int i = siblings.indexOf(const_cast<WalkthroughOverlay*>(this)) + 1;
         i > 0 && i < siblings.size(); ++i) {
        const auto* widget = qobject_cast<const QWidget*>(siblings.at(i));
        if (widget && !widget->isWindow() && widget->isVisible() &&
            widget->geometry().contains(inParent))
            return true;
    }
    return false;
}

bool WalkthroughOverlay::handlePress(QObject* receiver, QEvent* event)
{
    if (!isVisible() || m_highlight.isNull())
        return false;
    // A press in a pop-up window, such as the menu a highlighted button opened, goes on with
    // that control: it neither ends the walkthrough nor reaches the tool tip.
    QWindow* pressed = qobject_cast<QWindow*>(receiver);
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        pressed = widget->window()->windowHandle();
    if (pressed && pressed != window()->windowHandle())
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    // Global coordinates: a press may come to the window itself or to any widget in it.
    const QPoint point = mapFromGlobal(mouse->globalPos());
    // So does a press on a widget shown above the veil, such as the help centre opened with F1
    // while a walkthrough runs: the tool tip it covers takes nothing of it.
    if (isCoveredAt(point))
        return false;
    if (m_toolTipRect.contains(point)) {
        const QPointF local = m_toolTip->mapFrom(this, point);
        QMouseEvent forwarded(mouse->type(), local, mouse->windowPos(), mouse->screenPos(),
                              mouse->button(), mouse->buttons(), mouse->modifiers());
        m_toolTip->mousePressEvent(&forwarded);
        return true;
    }
    if (!m_highlight.contains(point))
        m_executor.finish();
    return false;
}
