#include "widgets/state_tool_bar.h"

#include "widgets/propped_up_tool_bar.h"

#include "appengine/tovik_state.h"
#include "appengine/tovik_state_stack.h"
#include "appengine/tovik_state_text.h"
#include "zelkor_widgets/elided_label.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QTimer>

#include <algorithm>

StateToolBar::StateToolBar(TovikStateStack& stateStack, QWidget* parent)
    : TopLevelTileWidget(parent), m_stateStack(&stateStack), m_toolBar(new ProppedUpToolBar(this)),
      m_titleLabel(new QLabel(this)), m_tipLabel(new ElidedLabel(this)),
      m_noticeTimer(new QTimer(this))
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
    m_tipLabel->setText(text);
    m_tipLabel->setVisible(true);
    m_noticeTimer->start();
}

QString StateToolBar::shownTip() const
{
    return m_tipLabel->isVisible() ? m_tipLabel->text() : QString();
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
        m_tipLabel->setText(text->tip());
        m_titleConnection =
            connect(text, &TovikStateText::titleTextChanged, this, &StateToolBar::setTitle);
        m_tipConnection =
            connect(text, &TovikStateText::tipTextChanged, m_tipLabel, &ElidedLabel::setText);
    }
    m_titleLabel->setVisible(top != nullptr);
    m_tipLabel->setVisible(top != nullptr);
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
    // The cap follows the strip, not the label, so that the label's size never feeds back.
    const QString shown = m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight,
                                                                 std::max(0, width() * 2 / 5));
    m_titleLabel->setText(shown);
    m_titleLabel->setToolTip(shown == m_title ? QString() : m_title);
}

void StateToolBar::updateTitlePalette()
{
    QPalette title;
    title.setBrush(QPalette::All, QPalette::WindowText, palette().brush(QPalette::Button));
    title.setBrush(QPalette::Disabled, QPalette::WindowText,
                   palette().brush(QPalette::Disabled, QPalette::WindowText));
    m_titleLabel->setPalette(title);
}
