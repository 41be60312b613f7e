#include "helper_checkpoint_widget.h"

#include "helper_checkpoints.h"
#include "widgets/style_painting.h"
#include "widgets/theme_fonts.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

HelperCheckpointWidget::HelperCheckpointWidget(HelperCheckpoints* checkpoints, QWidget* parent)
    : TranslatableWidget<QWidget, Ui::NoForm>(parent), m_checkpoints(checkpoints),
      m_titleFont(headingFont())
{
    m_descriptionFont = QFont();
    m_descriptionFont.setPointSizeF(10.6);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    setMouseTracking(true);
    if (m_checkpoints) {
        connect(m_checkpoints, &HelperCheckpoints::checkpointsReset, this,
                &HelperCheckpointWidget::onCheckpointsReset);
        connect(m_checkpoints, &HelperCheckpoints::progressChanged, this,
                qOverload<>(&QWidget::update));
        m_cache.resize(static_cast<std::size_t>(m_checkpoints->count()));
    }
    retranslate();
}

void HelperCheckpointWidget::onCheckpointsReset()
{
    m_cache.clear();
    m_cache.resize(static_cast<std::size_t>(m_checkpoints->count()));
    m_hovered = nullptr;
    retranslate();
}

void HelperCheckpointWidget::retranslate()
{
    const int count = m_checkpoints ? m_checkpoints->count() : 0;
    m_cache.resize(static_cast<std::size_t>(count));
    const QFontMetricsF titleMetrics(m_titleFont);
    m_textWidth = 100.0;
    for (int i = 0; i < count; ++i) {
        const auto& stored = m_checkpoints->checkpoints()[static_cast<std::size_t>(i)];
        CacheEntry& entry = m_cache[static_cast<std::size_t>(i)];
        entry.title = stored.title ? stored.title() : QString();
        m_textWidth = std::max(m_textWidth, titleMetrics.horizontalAdvance(entry.title));
    }
    for (int i = 0; i < count; ++i) {
        const auto& stored = m_checkpoints->checkpoints()[static_cast<std::size_t>(i)];
        CacheEntry& entry = m_cache[static_cast<std::size_t>(i)];
        entry.description = QStaticText(stored.description ? stored.description() : QString());
        entry.description.setTextWidth(m_textWidth);
        entry.description.prepare(QTransform(), m_descriptionFont);
    }
    updateGeometry();
    update();
}

double HelperCheckpointWidget::titleHeight() const
{
    return QFontMetricsF(m_titleFont).height();
}

double HelperCheckpointWidget::descriptionHeight() const
{
    double height = QFontMetricsF(m_descriptionFont).height();
    for (const CacheEntry& entry : m_cache)
        height = std::max(height, entry.description.size().height());
    return height;
}

double HelperCheckpointWidget::rowHeight() const
{
    return 2.0 * (innerInset + outerInset) + titleHeight() + descriptionHeight();
}

double HelperCheckpointWidget::markerDepth() const
{
    return innerInset + outerInset + titleHeight() / 2.0;
}

QString HelperCheckpointWidget::cachedTitle(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_cache.size()))
        return {};
    return m_cache[static_cast<std::size_t>(index)].title;
}

QString HelperCheckpointWidget::cachedDescription(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_cache.size()))
        return {};
    return m_cache[static_cast<std::size_t>(index)].description.text();
}

QSize HelperCheckpointWidget::minimumSizeHint() const
{
    const double width =
        2.0 * trackMargin + trackWidth + 2.0 * innerInset + outerInset + m_textWidth;
    const double height = static_cast<double>(m_cache.size()) * rowHeight() + markerRadius +
                          markerDepth() + outerInset;
    return {static_cast<int>(width), static_cast<int>(height)};
}

QSize HelperCheckpointWidget::sizeHint() const
{
    return minimumSizeHint();
}

HelperPageHandle HelperCheckpointWidget::pageAtY(double y) const
{
    if (!m_checkpoints)
        return nullptr;
    const double row = std::floor(std::round(y) / rowHeight());
    if (row < 0.0 || row >= static_cast<double>(m_checkpoints->count()))
        return nullptr;
    return m_checkpoints->pageAt(static_cast<int>(row));
}

void HelperCheckpointWidget::paintEvent(QPaintEvent*)
{
    if (!m_checkpoints)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const QColor window = colours.color(QPalette::Window);
    const QColor alternate = colours.color(QPalette::AlternateBase);
    const QColor text = colours.color(QPalette::Text);
    const QColor link = colours.color(QPalette::Active, QPalette::Link);

    const double rh = rowHeight();
    const double mo = markerDepth();
    const double th = titleHeight();
    const double trackX = trackMargin + trackWidth / 2.0;
    const double textX = 2.0 * trackMargin + trackWidth + innerInset;
    const double titleWidth =
        width() - 2.0 * trackMargin - trackWidth - outerInset - 2.0 * innerInset;
    const HelperPageHandle lastReached = m_checkpoints->lastReachedPage();

    auto trackPen = [](const QColor& colour) {
        return QPen(QBrush(colour), trackWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    };
    auto drawMarker = [&](double my) {
        painter.setPen(QPen(QBrush(text), 2.0));
        painter.setBrush(window);
        painter.drawEllipse(QPointF(trackX, my), markerRadius, markerRadius);
    };

    const auto& checkpoints = m_checkpoints->checkpoints();
    for (std::size_t i = 0; i < checkpoints.size() && i < m_cache.size(); ++i) {
        const auto& stored = checkpoints[i];
        const double y = static_cast<double>(i) * rh;
        const double my = y + mo;

        if (stored.state == HelperCheckpoints::Passed && stored.page == lastReached) {
            // The current page lies between this checkpoint and the next: half filled.
            const double split = my + rh / 2.0;
            painter.setPen(trackPen(link));
            painter.drawLine(QPointF(trackX, my), QPointF(trackX, split));
            painter.setPen(trackPen(alternate));
            painter.drawLine(QPointF(trackX, split), QPointF(trackX, my + rh));
            painter.setPen(QPen(QBrush(link), 2.0));
            painter.setBrush(link);
            painter.drawEllipse(QPointF(trackX, split), markerRadius - 2.0, markerRadius - 2.0);
        } else {
            painter.setPen(trackPen(stored.state == HelperCheckpoints::Passed ? link : alternate));
            painter.drawLine(QPointF(trackX, my), QPointF(trackX, my + rh));
        }

        drawMarker(my);

        if (m_hovered && stored.page == m_hovered) {
            const int left = 2 * trackMargin + trackWidth;
            const int top = static_cast<int>(std::round(y + outerInset));
            const int bottom = static_cast<int>(std::round(y + rh - outerInset));
            const QRect box(QPoint(left, top), QPoint(width() - outerInset - 1, bottom - 1));
            paintFrame(&painter, box, QPen(Qt::NoPen), QBrush(alternate), 6);
            painter.setRenderHint(QPainter::Antialiasing);
        }

        painter.setFont(m_titleFont);
        painter.setPen(stored.page == lastReached ? link : text);
        painter.drawText(QRectF(textX, y + innerInset + outerInset, titleWidth, th),
                         Qt::AlignLeft | Qt::AlignVCenter, m_cache[i].title);

        painter.setFont(m_descriptionFont);
        painter.setPen(text);
        painter.drawStaticText(QPointF(textX, y + innerInset + outerInset + th),
                               m_cache[i].description);
    }

    // The end of the track.
    drawMarker(static_cast<double>(checkpoints.size()) * rh + mo);
}

void HelperCheckpointWidget::mouseMoveEvent(QMouseEvent* event)
{
    m_hovered = pageAtY(event->localPos().y());
    update();
    TranslatableWidget<QWidget, Ui::NoForm>::mouseMoveEvent(event);
}

void HelperCheckpointWidget::mousePressEvent(QMouseEvent* event)
{
    if (m_hovered)
        emit checkpointClicked(m_hovered);
    TranslatableWidget<QWidget, Ui::NoForm>::mousePressEvent(event);
}

void HelperCheckpointWidget::leaveEvent(QEvent* event)
{
    m_hovered = nullptr;
    update();
    TranslatableWidget<QWidget, Ui::NoForm>::leaveEvent(event);
}
