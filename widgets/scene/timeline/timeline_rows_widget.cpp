#include "widgets/scene/timeline/timeline_rows_widget.h"

#include "widgets/scene/timeline/timeline_row_model.h"

#include "widgets/card_style.h"
#include "widgets/theme_fonts.h"

#include "appengine/space_group_cache.h"
#include "appengine/space_meta_data.h"

#include "model/object_display_names.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QResizeEvent>

TimelineRowsWidget::TimelineRowsWidget(TimelineRowModel& rowModel, const SpaceMetaData& spaces,
                                       const SpaceGroupCache& groups, int rowHeight,
                                       QWidget* parent)
    : QWidget(parent), m_rowModel(rowModel), m_spaces(spaces), m_groups(groups),
      m_rowHeight(rowHeight)
{
    setFont(detailFont());
    connect(&m_rowModel, &TimelineRowModel::modelReset, this, [this] {
        m_headers = QPixmap();
        update();
    });
}

TimelineRowsWidget::~TimelineRowsWidget() = default;

QSize TimelineRowsWidget::sizeHint() const
{
    return QSize(100, 4 * m_rowHeight);
}

QSize TimelineRowsWidget::minimumSizeHint() const
{
    return sizeHint();
}

void TimelineRowsWidget::setScrollOffset(int y)
{
    m_scrollOffset = y;
    update();
}

bool TimelineRowsWidget::event(QEvent* event)
{
    if (event->type() == QEvent::StyleChange)
        m_headers = QPixmap();
    return QWidget::event(event);
}

void TimelineRowsWidget::resizeEvent(QResizeEvent* event)
{
    if (event->size().width() != event->oldSize().width())
        m_headers = QPixmap();
    QWidget::resizeEvent(event);
}

void TimelineRowsWidget::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    if (m_headers.isNull())
        rebuildHeaders();
    if (m_headers.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, -m_scrollOffset, m_headers);
}

void TimelineRowsWidget::rebuildHeaders()
{
    const int w = width();
    const int rowCount = int(m_rowModel.rows().size());
    if (w <= 0 || rowCount == 0 || m_rowHeight <= 0)
        return;
    const qreal ratio = devicePixelRatioF();
    QPixmap pixmap(QSize(w, rowCount * m_rowHeight) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    const QPalette& colours = palette();
    pixmap.fill(colours.color(QPalette::Window));
    QPainter painter(&pixmap);
    painter.setFont(font());
    const QFontMetrics metrics(font());

    for (int i = 0; i < rowCount; ++i) {
        const TimelineRowModel::RowKey key = m_rowModel.rows()[std::size_t(i)];
        const auto kind = std::uint8_t(key & 0xff);
        const auto id = std::uint32_t(((key >> 8) & 0xff) << 8 | ((key >> 16) & 0xff));
        const bool isSpace = kind == TimelineRowModel::spaceRowKind;
        const bool isGroup = kind == TimelineRowModel::groupRowKind;
        if (!isSpace && !isGroup)
            continue;
        const int y = i * m_rowHeight;
        const int depth = isSpace ? int(m_spaces.depth(id)) - 1 : m_groups.spaceDepth(id);
        const std::int32_t spaceId = isSpace ? std::int32_t(id) : m_groups.spaceId(id);

        CardStyle card;
        card.palette = colours;
        card.devicePixelRatio = ratio;
        card.size = CardStyle::Chip;
        card.rect = QRectF(6 * depth - 4, y + 1, w + 14 - 6 * depth, m_rowHeight - 1);
        card.backgroundColour = isSpace ? m_spaces.colour(id) : m_groups.colour(id);
        CardStyle::paint(&painter, card);
        if (isGroup) {
            painter.save();
            painter.setClipRect(card.rect);
            painter.fillRect(CardStyle::innerRect(card.rect),
                             m_groups.stripedBrush(id, colours, ratio));
            painter.restore();
        }

        // The stripes of the space and its ancestors, then the row's own mark.
        std::size_t n = 0;
        if (spaceId >= 0) {
            const std::vector<QColor>& stripes = m_spaces.ancestorColours(std::uint32_t(spaceId));
            for (; n < stripes.size(); ++n)
                painter.fillRect(QRect(int(6 * n), y - 1, 4, m_rowHeight + 2), stripes[n]);
            const QColor own = m_spaces.colour(std::uint32_t(spaceId));
            if (isGroup)
                painter.fillRect(QRect(int(6 * n), y - 1, 4, m_rowHeight + 2), own);
            else if (m_spaces.hasDependentSubSpaces(id) || m_groups.hasGroupForSpace(spaceId))
                painter.fillRect(QRect(int(6 * n), y, 4, m_rowHeight / 2), own);
        }

        const QRect textRect(QPoint(6 * depth + 14, y + 1), QPoint(w - 5, y + m_rowHeight - 1));
        const QString name =
            metrics.elidedText(targetKeyDisplayName(key), Qt::ElideMiddle, textRect.width());
        painter.setPen(colours.color(QPalette::WindowText));
        painter.drawText(textRect, Qt::AlignRight | Qt::AlignVCenter, name);
    }
    painter.end();
    m_headers = pixmap;
}
