#include "widgets/state_tool_bar.h"

#include "widgets/propped_up_tool_bar.h"

#include "zelkor_core/painting_helpers.h"

#include "appengine/tovik_state.h"
#include "appengine/tovik_state_stack.h"
#include "appengine/tovik_state_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>

#include <algorithm>

namespace {

// Most lines the tip takes under the buttons and the title, where it is shown whole.
constexpr int linesUnderTheRow = 3;

// The style's spacing between the widgets of a row.
int rowSpacing(const QWidget& widget)
{
    const int metric =
        widget.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &widget);
    return metric >= 0
               ? metric
               : widget.style()->layoutSpacing(QSizePolicy::DefaultType, QSizePolicy::DefaultType,
                                               Qt::Horizontal, nullptr, &widget);
}

// The text wrapped at its word boundaries into lines of the width; empty when a word alone is
// wider.
QStringList wholeLines(const QString& text, const QFont& font, int width)
{
    const QFontMetrics metrics(font);
    const QStringList lines = wrappedLines(font, width, text);
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > width)
            return {};
    return lines;
}

} // namespace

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
    // The row of the buttons, the title and the tip; under it the tip when it moves there.
    auto* strip = new QVBoxLayout(this);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    m_row = new QHBoxLayout;
    m_row->setSpacing(rowSpacing(*this));
    strip->addLayout(m_row);
    m_row->addWidget(m_toolBar);
    m_row->addWidget(m_titleLabel);
    m_row->addWidget(m_tipLabel);
    m_row->addStretch();
    m_tipLabel->setObjectName(QStringLiteral("stateTip"));
    // The title and the tip are laid out in the room they get (showTitle, showTip), so their
    // one-line widths never widen the strip.
    m_tipLabel->setMinimumWidth(1);
    m_titleLabel->setMinimumWidth(1);
    m_titleLabel->hide();
    m_tipLabel->hide();

    connect(m_stateStack, &TovikStateStack::stateChanged, this, &StateToolBar::onStateChanged);
    m_toolBar->installEventFilter(this);
    setFocusPolicy(Qt::ClickFocus);
    updateTitlePalette();
}

void StateToolBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        updateTitlePalette();
    TopLevelTileWidget::changeEvent(event);
}

bool StateToolBar::eventFilter(QObject* watched, QEvent* event)
{
    // Fitting changes only the labels beside the tool bar, never its buttons, so this does not
    // come back.
    if (watched == m_toolBar && event->type() == QEvent::LayoutRequest)
        showTitle();
    return TopLevelTileWidget::eventFilter(watched, event);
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
    fitTitle(0);
    showTip();
    if (m_tip.isEmpty())
        return;
    if (tipIsUnder()) {
        // The tip has gone under the row: the title takes the whole room beside the buttons.
        // Wider, it leaves the tip still less room beside it, so the tip stays under.
        fitTitle(0, true);
        return;
    }
    // A tip beside the title keeps a few characters of room there.
    const int tipLeast = m_tipLabel->fontMetrics().averageCharWidth() * 4;
    if (fitTitle(tipLeast))
        showTip();
}

bool StateToolBar::fitTitle(int tipRoom, bool wholeRow)
{
    // The cap follows the strip and the buttons, not the label, so that the label's size never
    // feeds back: the title takes what the buttons leave beside a quarter of the strip for the
    // tip, and at least two fifths of the strip, but never more than the buttons and the tip's
    // room leave, so that a title never widens the strip (and with it the window).
    const int spacing = std::max(0, m_row->spacing());
    const int buttons = m_toolBar->sizeHint().width();
    const int room = width() - buttons - width() / 4 - 2 * spacing;
    const int most = std::max(0, width() - buttons - 2 * spacing - 1 - tipRoom);
    const int cap = wholeRow ? most : std::min(most, std::max({0, width() * 2 / 5, room}));
    const QString shown = m_titleLabel->fontMetrics().elidedText(m_title, Qt::ElideRight, cap);
    const bool changed = shown != m_titleLabel->text();
    m_titleLabel->setText(shown);
    m_titleLabel->setToolTip(shown == m_title ? QString() : m_title);
    return changed;
}

bool StateToolBar::tipIsUnder() const
{
    return layout()->indexOf(m_tipLabel) >= 0;
}

void StateToolBar::setTip(const QString& tip)
{
    m_tip = tip;
    // Whether the title leaves the tip room beside it follows the tip.
    showTitle();
}

void StateToolBar::showTip()
{
    const QFontMetrics metrics = m_tipLabel->fontMetrics();
    // The spacing lies between the tool bar, the title and the tip (the stretch after them is
    // an empty item and takes none).
    const int spacing = std::max(0, m_row->spacing());
    const int title = m_titleLabel->text().isEmpty()
                          ? 0
                          : m_titleLabel->fontMetrics().horizontalAdvance(m_titleLabel->text());
    const int room = std::max(metrics.averageCharWidth() * 4,
                              width() - m_toolBar->sizeHint().width() - title - 2 * spacing - 1);
    const int underIndent = metrics.averageCharWidth();
    QString shown = m_tip;
    bool under = false;
    if (metrics.horizontalAdvance(m_tip) > room) {
        const QStringList beside = wholeLines(m_tip, m_tipLabel->font(), room);
        const QStringList below =
            wholeLines(m_tip, m_tipLabel->font(), width() - 2 * underIndent - 1);
        if (!beside.isEmpty() && beside.size() <= 2) {
            shown = beside.join(QLatin1Char('\n'));
        } else if (!below.isEmpty() && below.size() <= linesUnderTheRow) {
            // Too narrow beside the title (a narrow window, a long title): whole under them.
            shown = below.join(QLatin1Char('\n'));
            under = true;
        } else {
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
    }
    placeTip(under, underIndent);
    m_tipLabel->setText(shown);
    m_tipLabel->setToolTip(shown.endsWith(QChar(0x2026)) ? m_tip : QString());
}

void StateToolBar::placeTip(bool under, int indent)
{
    if (under == tipIsUnder())
        return;
    auto* strip = static_cast<QBoxLayout*>(layout());
    if (under) {
        m_row->removeWidget(m_tipLabel);
        m_tipLabel->setContentsMargins(indent, 0, indent, indent / 2);
        strip->addWidget(m_tipLabel);
    } else {
        strip->removeWidget(m_tipLabel);
        m_tipLabel->setContentsMargins(0, 0, 0, 0);
        // Before the stretch.
        m_row->insertWidget(m_row->count() - 1, m_tipLabel);
    }
}

void StateToolBar::updateTitlePalette()
{
    QPalette title;
    title.setBrush(QPalette::All, QPalette::WindowText, palette().brush(QPalette::Button));
    title.setBrush(QPalette::Disabled, QPalette::WindowText,
                   palette().brush(QPalette::Disabled, QPalette::WindowText));
    m_titleLabel->setPalette(title);
}
