#include "helpers/tovik_schedule_renderer.h"

#include "helpers/schedule_colour_scheme.h"

#include "widgets/theme_icons.h"
#include "widgets/tovik_style.h"

#include "components/lx_engine/playback/tovik_scheduling_model.h"
#include "scheduling/event/event_instance.h"
#include "scheduling/scheduling_event.h"
#include "scheduling/views/view_header.h"
#include "scheduling/views/view_item_cache.h"

#include "model/object_display_names.h"
#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include "zelkor_core/painting_helpers.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>

namespace {

// Puts back the pen, brush, font and render hints of the painter when it ends.
class ScheduleRendererPainterScope
{
public:
    explicit ScheduleRendererPainterScope(QPainter* painter)
        : m_painter(painter), m_pen(painter->pen()), m_brush(painter->brush()),
          m_font(painter->font()), m_hints(painter->renderHints())
    {
    }
    ~ScheduleRendererPainterScope()
    {
        m_painter->setPen(m_pen);
        m_painter->setBrush(m_brush);
        m_painter->setFont(m_font);
        m_painter->setRenderHints(m_hints, true);
        m_painter->setRenderHints(~m_hints, false);
    }
    ScheduleRendererPainterScope(const ScheduleRendererPainterScope&) = delete;
    ScheduleRendererPainterScope& operator=(const ScheduleRendererPainterScope&) = delete;

private:
    QPainter* m_painter;
    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QPainter::RenderHints m_hints;
};

QFont fontOfPointSize(double pointSize)
{
    QFont font;
    font.setPointSizeF(pointSize);
    return font;
}

QString shortTimeText(const QTime& time)
{
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

const QList<QPair<QIcon::Mode, QIcon::State>> recurrenceIconVariants = {
    {QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}, {QIcon::Selected, QIcon::Off}};

} // namespace

TovikScheduleRenderer::TovikScheduleRenderer(ScheduleColourScheme* colourScheme)
    : m_colourScheme(colourScheme), m_timeFont(fontOfPointSize(m_style.itemPointSize)),
      m_nameFont(m_timeFont), m_dateFormat(QLocale::system().dateFormat(QLocale::ShortFormat))
{
    m_nameFont.setWeight(QFont::Bold);
}

TovikScheduleRenderer::~TovikScheduleRenderer() = default;

void TovikScheduleRenderer::paintBackground(QPainter* painter, const QRectF& rect)
{
    ScheduleRendererPainterScope scope(painter);
    painter->setBrush(QBrush(palette.color(QPalette::Current, QPalette::Window)));
    painter->setPen(palette.color(QPalette::Current, QPalette::AlternateBase));
    painter->drawRect(rect.toRect());
}

QPen TovikScheduleRenderer::gridLinePen(bool minor) const
{
    return QPen(QBrush(palette.color(QPalette::Current, QPalette::AlternateBase)), 0,
                minor ? Qt::DashLine : Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

void TovikScheduleRenderer::paintGridLines(QPainter* painter, const QVector<QLineF>& lines)
{
    ScheduleRendererPainterScope scope(painter);
    painter->setPen(gridLinePen(false));
    painter->drawLines(lines);
}

void TovikScheduleRenderer::paintMinorGridLines(QPainter* painter, const QVector<QLineF>& lines)
{
    ScheduleRendererPainterScope scope(painter);
    painter->setPen(gridLinePen(true));
    painter->drawLines(lines);
}

void TovikScheduleRenderer::paintArea4(QPainter* painter, const QRectF& rect)
{
    ScheduleRendererPainterScope scope(painter);
    painter->setPen(QPen(QBrush(palette.color(QPalette::Active, QPalette::Highlight)),
                         scaledPixels(2), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(QBrush(palette.color(QPalette::Current, QPalette::Window)));
    const double inset = scaledPixels(1.0);
    painter->drawRect(rect.adjusted(inset, inset, -inset, -inset));
}

void TovikScheduleRenderer::paintHeaderBackground(QPainter* painter, const QRectF& rect)
{
    paintBackground(painter, rect);
}

void TovikScheduleRenderer::paintLabel0(QPainter* painter, const Scheduling::ViewLabel& label,
                                        const QPointF& topLeft)
{
    ScheduleRendererPainterScope scope(painter);
    painter->setFont(labelFont(0));
    painter->setPen(palette.color(QPalette::Active, QPalette::Text));
    painter->drawStaticText(topLeft, label.text);
}

double TovikScheduleRenderer::labelMargin() const
{
    return scaledPixels(double(m_style.textGap));
}

void TovikScheduleRenderer::paintHeaderSeparator(QPainter* painter, const QLineF& line, bool minor)
{
    ScheduleRendererPainterScope scope(painter);
    painter->setPen(gridLinePen(minor));
    painter->drawLine(line);
}

void TovikScheduleRenderer::paintHeaderLabels(QPainter* painter,
                                              const std::vector<Scheduling::ViewLabel>& labels,
                                              const QRectF& sectionRect, int orientation)
{
    ScheduleRendererPainterScope scope(painter);
    painter->setPen(palette.color(QPalette::Active, QPalette::Text));
    const double left = scaledPixels(double(m_style.headerLeftMargin));
    const double top = scaledPixels(
        double(orientation == 1 ? m_style.headerTopMargin : m_style.verticalHeaderTopMargin));
    const double right = scaledPixels(double(m_style.headerRightMargin));
    const double bottom = scaledPixels(double(m_style.headerBottomMargin));
    for (const Scheduling::ViewLabel& label : labels) {
        painter->setFont(labelFont(label.kind));
        painter->drawStaticText(sectionRect.topLeft() +
                                    labelOffset(label, sectionRect, left, top, right, bottom),
                                label.text);
    }
}

int TovikScheduleRenderer::openEdges(int partKind) const
{
    const int orient = orientation();
    int edges = 0;
    if (Scheduling::Views::continuesBefore<1>(partKind, orient))
        edges |= 2;
    if (Scheduling::Views::continuesAfter<1>(partKind, orient))
        edges |= 8;
    if (Scheduling::Views::continuesBefore<2>(partKind, orient))
        edges |= 1;
    if (Scheduling::Views::continuesAfter<2>(partKind, orient))
        edges |= 4;
    return edges;
}

QPainterPath TovikScheduleRenderer::itemPath(const QRectF& rect, int openEdges) const
{
    const double half = scaledPixels(1.0) / 2;
    const double shorter = std::min(rect.width(), rect.height());
    const double full = scaledPixels(6.0);
    const double r = 2 * full < shorter ? full : shorter / 2;
    QRectF q = rect;
    const bool top = !(openEdges & 1);
    const bool left = !(openEdges & 2);
    const bool bottom = !(openEdges & 4);
    const bool right = !(openEdges & 8);
    if (top)
        q.setTop(q.top() + half);
    if (left)
        q.setLeft(q.left() + half);
    if (bottom)
        q.setBottom(q.bottom() - half);
    if (right)
        q.setRight(q.right() - half);
    const double d = 2 * r;
    const double topLeft = top && left ? r : 0;
    const double topRight = top && right ? r : 0;
    const double bottomRight = bottom && right ? r : 0;
    const double bottomLeft = bottom && left ? r : 0;
    QPainterPath path;
    path.moveTo(q.left() + topLeft, q.top());
    path.lineTo(q.right() - topRight, q.top());
    if (topRight > 0)
        path.arcTo(QRectF(q.right() - d, q.top(), d, d), 90, -90);
    path.lineTo(q.right(), q.bottom() - bottomRight);
    if (bottomRight > 0)
        path.arcTo(QRectF(q.right() - d, q.bottom() - d, d, d), 0, -90);
    path.lineTo(q.left() + bottomLeft, q.bottom());
    if (bottomLeft > 0)
        path.arcTo(QRectF(q.left(), q.bottom() - d, d, d), 270, -90);
    path.lineTo(q.left(), q.top() + topLeft);
    if (topLeft > 0)
        path.arcTo(QRectF(q.left(), q.top(), d, d), 180, -90);
    path.closeSubpath();
    return path;
}

QPalette::ColorGroup TovikScheduleRenderer::itemGroup(const Scheduling::ItemState& state) const
{
    return state.enabled ? QPalette::Active : QPalette::Disabled;
}

void TovikScheduleRenderer::paintItemFrame(QPainter* painter, const QPainterPath& path,
                                           const Scheduling::ItemState& state) const
{
    const QPalette::ColorGroup group = itemGroup(state);
    painter->setPen(
        QPen(palette.color(group, state.selected ? QPalette::Highlight : QPalette::AlternateBase),
             scaledPixels(1)));
    QPalette::ColorRole fill = QPalette::Base;
    if (state.selected)
        fill = QPalette::Highlight;
    else if (state.enabled && state.hovered)
        fill = QPalette::AlternateBase;
    painter->setBrush(QBrush(palette.color(group, fill)));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPath(path);
}

TovikScheduleRenderer::ItemContent
TovikScheduleRenderer::itemContent(const Scheduling::EventInstance& occurrence) const
{
    ItemContent content;
    if (isTagSetOccurrenceId(occurrence.eventId)) {
        const auto tagSetId = Archive::ObjectId(tagSetIdOfOccurrence(occurrence.eventId));
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
        if (!tagSet)
            return content;
        content.found = true;
        if (m_colourScheme != nullptr)
            content.colour = m_colourScheme->tagSetColour(tagSetId);
        if (tagSet->type() == TagSet::Type::DayNight ||
            tagSet->type() == TagSet::Type::OpeningTimes)
            content.name = tagDisplayName(tagSet->tagAt(0));
        return content;
    }
    if (occurrence.eventId < 0)
        return content;
    const auto eventId = Archive::ObjectId(occurrence.eventId);
    const auto event = Archive::ConstObjectPtr<Tovik::SchedulingEvent>::find(eventId);
    if (!event)
        return content;
    content.found = true;
    if (m_colourScheme != nullptr)
        content.colour = m_colourScheme->eventColour(eventId);
    if (event->recurrencePattern().isRecurring())
        content.icon = event->hasModification(occurrence.seriesDate) ? ItemContent::BrokenRecurrence
                                                                     : ItemContent::Repeat;
    if (event->targetType() == Tovik::SchedulingEvent::sceneTarget)
        content.name = sceneDisplayName(event->targetId());
    else if (event->targetType() == Tovik::SchedulingEvent::tagTarget)
        content.name = tagDisplayName(event->targetId());
    return content;
}

QRectF TovikScheduleRenderer::paintRecurrenceIcon(QPainter* painter, const QRectF& rect,
                                                  const QIcon& icon,
                                                  const Scheduling::ItemState& state) const
{
    const int margin = scaledPixels(m_style.iconMargin);
    const int size = scaledPixels(m_style.iconSize);
    const int need = 2 * margin + size;
    if (!(rect.height() > need && rect.width() - scaledPixels(10) > need))
        return QRectF();
    QIcon::Mode mode = QIcon::Normal;
    if (!state.enabled)
        mode = QIcon::Disabled;
    else if (state.selected)
        mode = QIcon::Selected;
    const QPixmap pixmap = icon.pixmap(QSize(size, size), mode, QIcon::Off);
    const double ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    const int w = qRound(pixmap.width() / ratio);
    const int h = qRound(pixmap.height() / ratio);
    const double x = rect.x() + rect.width() - margin - w;
    const double y =
        m_singleLine ? rect.y() + (rect.height() - h) / 2 : rect.y() + rect.height() - margin - h;
    const QRectF target(x, y, w, h);
    if (!pixmap.isNull())
        painter->drawPixmap(target, pixmap, QRectF(pixmap.rect()));
    return target;
}

void TovikScheduleRenderer::paintColourStrip(QPainter* painter, const QRectF& rect,
                                             const QPainterPath& path, const QColor& colour) const
{
    const bool clipped = painter->hasClipping();
    const QRectF saved = clipped ? painter->clipBoundingRect() : QRectF();
    const QRectF visible = clipped ? saved.intersected(rect) : rect;
    QRectF strip = visible;
    strip.setWidth(std::min(visible.width(), scaledPixels(10.0)));
    painter->setClipRect(strip, Qt::ReplaceClip);
    painter->setPen(QPen(colour, scaledPixels(1)));
    painter->setBrush(QBrush(colour));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawPath(path);
    if (clipped)
        painter->setClipRect(saved, Qt::ReplaceClip);
    else
        painter->setClipping(false);
}

QRectF TovikScheduleRenderer::textRect(const QRectF& rect, const QRectF& reserved) const
{
    const double left = scaledPixels(double(m_style.textGap + 10));
    const double margin = scaledPixels(double(m_style.iconMargin));
    return QRectF(rect.x() + left, rect.y(), rect.width() - left - (2 * margin + reserved.width()),
                  m_singleLine ? rect.height() : rect.height() - 2 * margin);
}

void TovikScheduleRenderer::paintName(QPainter* painter, const QRectF& text,
                                      const QString& name) const
{
    const QFontMetricsF metrics(m_nameFont);
    if (!(metrics.height() < text.height() && text.width() > 0))
        return;
    painter->setFont(m_nameFont);
    if (m_singleLine) {
        const double reserve = scaledPixels(double(m_style.textGap)) +
                               metrics.horizontalAdvance(shortTimeText(QTime(23, 59)));
        painter->drawText(
            QRectF(text.x() + reserve, text.y(), text.width() - reserve, text.height()),
            Qt::AlignLeft | Qt::AlignVCenter, name);
        return;
    }
    painter->drawText(QPointF(text.x(), text.y() + metrics.height()),
                      metrics.elidedText(name, Qt::ElideRight, text.width()));
}

QString TovikScheduleRenderer::dateTimeText(const QDateTime& dateTime) const
{
    return QLocale::system().toString(dateTime.date(), m_dateFormat) + QLatin1Char(' ') +
           shortTimeText(dateTime.time());
}

QString TovikScheduleRenderer::timesText(const Scheduling::EventInstance& occurrence,
                                         int openEdges) const
{
    const QDateTime& start = occurrence.start;
    const QDateTime end = start.addSecs(occurrence.duration);
    const QString startText =
        (openEdges & (1 | 2)) ? dateTimeText(start) : shortTimeText(start.time());
    const bool endWithDate = end.date() > start.date() &&
                             (m_dateFormat != QLatin1String("dddd") || (openEdges & (4 | 8)));
    const QString endText = endWithDate ? dateTimeText(end) : shortTimeText(end.time());
    return startText + QStringLiteral(" - ") + endText;
}

void TovikScheduleRenderer::paintTimes(QPainter* painter, const QRectF& text,
                                       const Scheduling::EventInstance& occurrence,
                                       int openEdges) const
{
    painter->setFont(m_timeFont);
    if (m_singleLine) {
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          shortTimeText(occurrence.start.time()));
        return;
    }
    const QFontMetricsF metrics(m_timeFont);
    QRectF line = text;
    line.setTop(text.top() + scaledPixels(double(m_style.textGap)) + metrics.lineSpacing());
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    const QString times = timesText(occurrence, openEdges);
    if (line.contains(metrics.boundingRect(line, flags, times)))
        painter->drawText(line, flags, times);
}

void TovikScheduleRenderer::paintItem(QPainter* painter, const QRectF& rect,
                                      const Scheduling::ItemState& state,
                                      const Scheduling::EventInstance* occurrence)
{
    ScheduleRendererPainterScope scope(painter);
    const int open = openEdges(state.partKind);
    const QPainterPath path = itemPath(rect, open);
    paintItemFrame(painter, path, state);
    if (occurrence == nullptr)
        return;
    const ItemContent content = itemContent(*occurrence);
    QRectF reserved;
    if (content.icon != ItemContent::NoIcon)
        reserved = paintRecurrenceIcon(
            painter, rect,
            content.icon == ItemContent::Repeat ? m_repeatIcon : m_brokenRecurrenceIcon, state);
    // An event whose object has no colour (gone, or no space) gets the palette's neutral one.
    if (content.colour.isValid())
        paintColourStrip(painter, rect, path, content.colour);
    else if (content.found)
        paintColourStrip(painter, rect, path, palette.color(itemGroup(state), QPalette::Mid));
    painter->setPen(QPen(palette.color(itemGroup(state),
                                       state.selected ? QPalette::HighlightedText : QPalette::Text),
                         scaledPixels(1)));
    const QRectF text = textRect(rect, reserved);
    paintName(painter, text, content.name);
    paintTimes(painter, text, *occurrence, open);
}

void TovikScheduleRenderer::paintCellRange(QPainter* painter, const QRectF& rect, bool highlight)
{
    ScheduleRendererPainterScope scope(painter);
    QColor colour = highlight ? palette.color(QPalette::Current, QPalette::AlternateBase)
                              : TovikStyle::colourOf(QApplication::style(), QPalette::Current,
                                                     TovikStyle::Negative);
    colour.setAlphaF(0.5);
    painter->setPen(QPen(colour, scaledPixels(1)));
    painter->setBrush(QBrush(colour));
    painter->drawRect(rect);
}

void TovikScheduleRenderer::paintGuide(QPainter* painter, const QLineF& line,
                                       const QStyle::State& state)
{
    ScheduleRendererPainterScope scope(painter);
    const bool enabled = state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    QPalette::ColorRole role = QPalette::Text;
    if (state & QStyle::State_Selected)
        role = QPalette::Highlight;
    else if (enabled && (state & QStyle::State_MouseOver))
        role = QPalette::AlternateBase;
    painter->setPen(QPen(QBrush(palette.color(group, role)), scaledPixels(2), Qt::SolidLine,
                         Qt::SquareCap, Qt::BevelJoin));
    QLineF moved = line;
    const double step = scaledPixels(1.0);
    if (qFuzzyCompare(line.x1(), line.x2()))
        moved.setP1(QPointF(line.x1(), line.y1() + step));
    else
        moved.setP1(QPointF(line.x1() + step, line.y1()));
    painter->drawLine(moved);
}

void TovikScheduleRenderer::paletteChanged()
{
    m_repeatIcon = createThemeIcon(u"repeat", recurrenceIconVariants);
    m_brokenRecurrenceIcon = createThemeIcon(u"broken_recurrence", recurrenceIconVariants);
}

QFont TovikScheduleRenderer::labelFont(int kind) const
{
    QFont font;
    if (kind == 1)
        font.setPointSize(int(m_style.largeLabelPointSize));
    else if (kind == 0)
        font.setPointSize(int(m_style.smallLabelPointSize));
    return font;
}
