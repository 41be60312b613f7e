#include "widgets/walkthrough_tool_tip.h"

#include "widgets/style_painting.h"
#include "widgets/theme_fonts.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double tipMargin = 20;
constexpr double tipSpacing = 9;
constexpr double closeSide = 16;
constexpr double dotRadius = 3;
constexpr double dotPitch = 3 * dotRadius;
constexpr double buttonDotsGap = 20;

} // namespace

WalkthroughToolTip::WalkthroughToolTip(QWidget* parent)
    : QWidget(parent), m_headingFont(headingFont()), m_detailFont(detailFont()),
      m_closeIcon(QStringLiteral("vlrn:/icons/close_tooltip.svg"))
{
}

WalkthroughToolTip::~WalkthroughToolTip() = default;

void WalkthroughToolTip::setWalkthroughTitle(const QString& title)
{
    m_walkthroughTitle = title;
    invalidate();
}

void WalkthroughToolTip::setStepTitle(const QString& title)
{
    m_stepTitle = title;
    invalidate();
}

void WalkthroughToolTip::setStepText(const QString& text)
{
    m_stepText = text;
    m_textLayout.reset();
    invalidate();
}

void WalkthroughToolTip::setProgress(quint64 index, quint64 count)
{
    m_index = index;
    m_count = count;
    invalidate();
}

void WalkthroughToolTip::setNavigationEnabled(bool enabled)
{
    m_navigation = enabled;
    invalidate();
}

void WalkthroughToolTip::invalidate()
{
    m_size = QSize(-1, -1);
    updateGeometry();
    update();
}

QSize WalkthroughToolTip::sizeHint() const
{
    if (!m_size.isValid())
        computeLayout();
    return m_size;
}

QSize WalkthroughToolTip::minimumSizeHint() const
{
    return sizeHint();
}

void WalkthroughToolTip::computeLayout() const
{
    const QFontMetricsF detail(m_detailFont);
    const QFontMetricsF heading(m_headingFont);
    const double buttonWidth =
        16 + std::max({detail.horizontalAdvance(tr("Finish")), detail.horizontalAdvance(tr("Next")),
                       detail.horizontalAdvance(tr("Back"))});
    const double buttonHeight = 8 + detail.lineSpacing();
    const double count = double(m_count);
    const double dotsWidth = m_count >= 1 ? count * 2 * dotRadius + (count - 1) * dotRadius : 0;
    double rowWidth = dotsWidth;
    m_rowHeight = 2 * dotRadius;
    if (m_navigation) {
        m_rowHeight = buttonHeight;
        rowWidth = dotsWidth + 2 * (buttonWidth + buttonDotsGap);
    }
    const double headerWidth = std::max(heading.horizontalAdvance(m_stepTitle),
                                        detail.horizontalAdvance(m_walkthroughTitle)) +
                               tipSpacing + closeSide;
    const double contentWidth = std::max(rowWidth, headerWidth);
    layoutText(contentWidth);
    m_textHeight = 0;
    if (m_textLayout && m_textLayout->lineCount() > 0)
        m_textHeight = m_textLayout->boundingRect().height() + tipSpacing;

    const double width = std::ceil(2 * tipMargin + contentWidth);
    const double height = std::ceil(2 * tipMargin + detail.height() + heading.height() +
                                    tipSpacing + m_textHeight + m_rowHeight);
    const double titleWidth = width - 2 * tipMargin - closeSide - tipSpacing;
    m_walkthroughTitleRect = QRectF(tipMargin, tipMargin, titleWidth, detail.height());
    m_stepTitleRect = QRectF(tipMargin, tipMargin + detail.height(), titleWidth, heading.height());
    m_textOrigin =
        QPointF(int(tipMargin), int(tipMargin + detail.height() + heading.height() + tipSpacing));
    m_closeRect = QRectF(width - tipMargin - closeSide, tipMargin, closeSide, closeSide);
    const QSizeF buttonSize{double(int(buttonWidth)), double(int(buttonHeight))};
    m_backRect = QRectF(QPointF(tipMargin, height - tipMargin - buttonHeight), buttonSize);
    m_nextRect = QRectF(QPointF(width - tipMargin - buttonWidth, height - tipMargin - buttonHeight),
                        buttonSize);
    m_firstDot =
        QPointF(width / 2 - (count - 1) * dotPitch / 2, height - tipMargin - m_rowHeight / 2);
    m_size = QSize(int(width), int(height));
}

void WalkthroughToolTip::layoutText(double width) const
{
    m_textLayout.reset();
    if (m_stepText.isEmpty())
        return;
    const QFontMetricsF detail(m_detailFont);
    m_textLayout = std::make_unique<QTextLayout>(m_stepText, m_detailFont);
    m_textLayout->setCacheEnabled(true);
    m_textLayout->beginLayout();
    double y = detail.leading();
    for (QTextLine line = m_textLayout->createLine(); line.isValid();
         line = m_textLayout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + detail.leading();
    }
    m_textLayout->endLayout();
}

void WalkthroughToolTip::mousePressEvent(QMouseEvent* event)
{
    sizeHint();
    const QPointF point = event->localPos();
    if (m_closeRect.contains(point))
        emit closeRequested();
    else if (m_navigation && m_index != 0 && m_backRect.contains(point))
        emit backRequested();
    else if (m_navigation && m_nextRect.contains(point))
        emit nextRequested();
}

void WalkthroughToolTip::paintEvent(QPaintEvent*)
{
    sizeHint();
    QPainter painter(this);
    const QColor button = palette().color(QPalette::Button);
    const QColor buttonText = palette().color(QPalette::ButtonText);
    paintFrame(&painter, rect(), QPen(button.darker(114), 1), QBrush(button), 6);

    painter.setPen(buttonText);
    painter.setFont(m_detailFont);
    painter.drawText(m_walkthroughTitleRect, Qt::AlignLeft | Qt::AlignBottom, m_walkthroughTitle);
    painter.setFont(m_headingFont);
    painter.drawText(m_stepTitleRect, Qt::AlignLeft | Qt::AlignTop, m_stepTitle);
    if (m_textLayout && m_textLayout->lineCount() > 0) {
        painter.setFont(m_detailFont);
        m_textLayout->draw(&painter, m_textOrigin);
    }
    painter.drawPixmap(m_closeRect.toRect(), m_closeIcon.pixmap(16, 16, QIcon::Normal, QIcon::Off));

    painter.setPen(QPen(buttonText));
    for (quint64 i = 0; i < m_count; ++i) {
        painter.setBrush(i == m_index ? QBrush(buttonText) : QBrush(Qt::NoBrush));
        painter.drawEllipse(m_firstDot + QPointF(dotPitch * double(i), 0), dotRadius, dotRadius);
    }
    if (!m_navigation)
        return;
    painter.setFont(m_detailFont);
    auto paintButton = [&](const QRectF& area, const QString& text) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(buttonText);
        painter.drawRoundedRect(area, 4, 4);
        painter.setPen(button);
        painter.drawText(area, Qt::AlignCenter, text);
    };
    if (m_index != 0)
        paintButton(m_backRect, tr("Back"));
    paintButton(m_nextRect, isLastStep() ? tr("Finish") : tr("Next"));
}
