#include "widgets/state_tool_bar.h"

#include "widgets/propped_up_tool_bar.h"

#include "appengine/tovik_state.h"
#include "appengine/tovik_state_stack.h"
#include "appengine/tovik_state_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

StateToolBar::StateToolBar(TovikStateStack& stateStack, QWidget* parent)
    : TopLevelTileWidget(parent), m_stateStack(&stateStack), m_toolBar(new ProppedUpToolBar(this)),
      m_titleLabel(new QLabel(this)), m_tipLabel(new QLabel(this)), m_noticeTimer(new QTimer(this))
{
    m_noticeTimer->setSingleShot(true);
    m_noticeTimer->setInterval(noticeMilliseconds);
    connect(m_noticeTimer, &QTimer::timeout, this, &StateToolBar::endNotice);
    // The buttons keep their width on a narrow strip; the tip gives way.
    m_toolBar->setSizePolicy(QSizePolicy::Fixed, m_toolBar->sizePolicy().verticalPolicy());
    // Each button names its action beside the icon: a bare check mark beside a "Cancel" that has
    // no icon read as one button.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_titleLabel);
    layout->addWidget(m_tipLabel);
    layout->addStretch();
    m_tipLabel->setObjectName(QStringLiteral("stateTip"));
    // The tip is laid out in the room it gets (showTip), so its one-line width never widens the
    // strip.
    m_tipLabel->setMinimumWidth(1);
    m_titleLabel->hide();
    m_tipLabel->hide();

    connect(m_stateStack, &TovikStateStack::stateChanged, this, &StateToolBar::onStateChanged);
    setFocusPolicy(Qt::ClickFocus);
    updateTitlePalette();
}

void StateToolBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateTitlePalette();
    TopLevelTileWidget::changeEvent(event);
}

void StateToolBar::showNotice(const QString& text)
{
    if (text.isEmpty())
        return;
    disconnect(m_tipConnection);
    setTip(text);
    m_tipLabel->setVisible(true);
    m_noticeTimer->start();
}

QString StateToolBar::shownTip() const
{
    return m_tipLabel->isVisible() ? m_tip : QString();
}

void StateToolBar::endNotice()
{
    onStateChanged();
}

void StateToolBar::onStateChanged()
{
    m_noticeTimer->stop();
    disconnect(m_titleConnection);
    disconnect(m_tipConnection);
    // The actions belong to their states; clearing only takes them off the tool bar.
    m_toolBar->clear();

    TovikState* top = m_stateStack->top();
    if (top) {
        top->addActionsToToolBar(m_toolBar);
        TovikStateText* text = top->stateText();
        setTitle(text->title());
        setTip(text->tip());
        m_titleConnection =
            connect(text, &TovikStateText::titleTextChanged, this, &StateToolBar::setTitle);
        m_tipConnection =
            connect(text, &TovikStateText::tipTextChanged, this, &StateToolBar::setTip);
    }
    m_titleLabel->setVisible(top != nullptr);
    m_tipLabel->setVisible(top != nullptr);
    // The buttons and the tip are known now: the title takes the room they leave.
    showTitle();
}

void StateToolBar::resizeEvent(QResizeEvent* event)
{
    TopLevelTileWidget::resizeEvent(event);
    showTitle();
}

void StateToolBar::setTitle(const QString& title)
{
    m_title = title;
    showTitle();
}

void StateToolBar::showTitle()
{
    // The cap follows the strip and the buttons, not the label, so that the label's size never
    // feeds back: the title takes what the buttons leave beside a quarter of the strip for the
    // tip, and at least two fifths of the strip.
    const int spacing = std::max(0, layout()->spacing());
    const int room = width() - m_toolBar->sizeHint().width() - width() / 4 - 2 * spacing;
    const QString shown = m_titleLabel->fontMetrics().elidedText(
        m_title, Qt::ElideRight, std::max({0, width() * 2 / 5, room}));
    m_titleLabel->setText(shown);
    m_titleLabel->setToolTip(shown == m_title ? QString() : m_title);
    showTip();
}

void StateToolBar::setTip(const QString& tip)
{
    m_tip = tip;
    showTip();
}

void StateToolBar::showTip()
{
    const QFontMetrics metrics = m_tipLabel->fontMetrics();
    // The spacing lies between the tool bar, the title and the tip (the stretch after them is
    // an empty item and takes none).
    const int spacing = std::max(0, layout()->spacing());
    const int title = m_titleLabel->text().isEmpty()
                          ? 0
                          : m_titleLabel->fontMetrics().horizontalAdvance(m_titleLabel->text());
    const int room = std::max(metrics.averageCharWidth() * 4,
                              width() - m_toolBar->sizeHint().width() - title - 2 * spacing - 1);
    QString shown = m_tip;
    if (metrics.horizontalAdvance(m_tip) > room) {
        QTextLayout lines(m_tip, m_tipLabel->font());
        lines.beginLayout();
        QTextLine first = lines.createLine();
        first.setLineWidth(room);
        lines.endLayout();
        const int split = first.isValid() ? first.textLength() : 0;
        const QString rest = m_tip.mid(split).trimmed();
        shown = m_tip.left(split).trimmed() + QLatin1Char('\n') +
                metrics.elidedText(rest, Qt::ElideRight, room);
    }
    m_tipLabel->setText(shown);
    m_tipLabel->setToolTip(shown.endsWith(QChar(0x2026)) ? m_tip : QString());
}

void StateToolBar::updateTitlePalette()
{
    QPalette title;
    title.setBrush(QPalette::All, QPalette::WindowText, palette().brush(QPalette::Button));
    title.setBrush(QPalette::Disabled, QPalette::WindowText,
                   palette().brush(QPalette::Disabled, QPalette::WindowText));
    m_titleLabel->setPalette(title);
}
