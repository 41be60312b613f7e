#include "widgets/card_style.h"

#include "widgets/style_painting.h"
#include "widgets/tovik_style.h"
#include "zelkor_core/painting_helpers.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QStaticText>
#include <QStyleOptionToolButton>
#include <QStyleOptionViewItem>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Fixed lengths of the card layout, before scaling.
constexpr double cardInset = 4;
constexpr double cardTextIndent = 20;
constexpr double cardIconGap = 29;
constexpr double cardRightMargin = 24;
constexpr double cardArrowRoom = 25;
constexpr double cardHotspotRoom = 12;
constexpr double cardActionsPadding = 9;
constexpr double cardTitleBand = 35;
constexpr double cardContentHeight = 70;
constexpr double cardTagWidth = 10;
constexpr double cardOutlineRadius = 10;

double cardPx(double length)
{
    return scaledPixels(length);
}

// The lines of a multi-line detail: a line feed or a line separator (U+2028) starts a new one.
QStringList detailLines(const QString& detail)
{
    QString text = detail;
    text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    return text.split(QLatin1Char('\n'));
}

int cardHeightOf(CardStyle::Size size)
{
    switch (size) {
    case CardStyle::Chip:
        return 34;
    case CardStyle::Compact:
        return 44;
    case CardStyle::Large:
        return 150;
    default:
        return 70;
    }
}

// A decoration as an icon: icons as they are, pixmaps and images wrapped, anything else
// through the variant's own conversion (a null icon when there is none).
QIcon cardIconOf(const QVariant& decoration)
{
    switch (decoration.userType()) {
    case QMetaType::QPixmap:
        return QIcon(decoration.value<QPixmap>());
    case QMetaType::QImage:
        return QIcon(QPixmap::fromImage(decoration.value<QImage>()));
    default:
        return qvariant_cast<QIcon>(decoration);
    }
}

} // namespace

CardStyle::CardStyle() = default;

CardStyle CardStyle::fromItem(const QStyleOptionViewItem& option, const QModelIndex& index,
                              const CardStyle* base, int titleRole, int detailRole)
{
    CardStyle card = base ? *base : CardStyle();
    card.rect = QRectF(option.rect);
    card.devicePixelRatio = option.widget ? option.widget->devicePixelRatioF() : 1.0;
    card.style =
        qobject_cast<TovikStyle*>(option.widget ? option.widget->style() : QApplication::style());
    card.palette = option.palette;
    card.state = option.state;
    card.checkState = int(option.checkState);
    card.iconSize = option.decorationSize;
    if (card.options & ShowDecoration)
        card.icon = cardIconOf(index.data(Qt::DecorationRole));
    card.title = index.data(titleRole).toString();
    if (card.options & ShowDetailedText)
        card.detail = detailRole == titleRole ? card.title : index.data(detailRole).toString();
    return card;
}

CardStyle CardStyle::fromIndex(const QStyleOptionViewItem& option, const QModelIndex& index,
                               const CardStyle* base, int detailRole)
{
    return fromItem(option, index, base, Qt::DisplayRole, detailRole);
}

QStyle* CardStyle::metricsStyle() const
{
    return style ? static_cast<QStyle*>(style) : QApplication::style();
}

CardStyle::ActionMetrics CardStyle::actionMetrics() const
{
    QStyle* source = metricsStyle();
    ActionMetrics metrics;
    metrics.iconSide = source->pixelMetric(QStyle::PM_ToolBarIconSize);
    metrics.spacing = source->pixelMetric(QStyle::PM_ToolBarItemSpacing);
    const QStyleOptionToolButton option;
    const QSize button = source->sizeFromContents(QStyle::CT_ToolButton, &option,
                                                  QSize(metrics.iconSide, metrics.iconSide));
    metrics.width = button.width();
    metrics.height = button.height();
    return metrics;
}

double CardStyle::textLeft() const
{
    return cardPx(cardInset) + ((options & ShowDecoration) ? iconSize.width() + cardPx(cardIconGap)
                                                           : cardPx(cardTextIndent));
}

double CardStyle::reservedRight() const
{
    double right = cardPx(cardInset) + cardPx(cardTextIndent);
    if (options & ShowArrow)
        right += cardPx(cardArrowRoom);
    if (options & ShowHotspot)
        right += cardPx(cardHotspotRoom);
    if (!actions.empty()) {
        const ActionMetrics metrics = actionMetrics();
        right +=
            double(actions.size()) * (metrics.width + metrics.spacing) + cardPx(cardActionsPadding);
    }
    return right;
}

double CardStyle::contentTopOffset() const
{
    return size == Large ? rect.height() - cardPx(cardContentHeight) : 0.0;
}

QRectF CardStyle::innerRect(const QRectF& rect)
{
    const double inset = cardPx(cardInset);
    return rect.adjusted(inset, inset, -inset, -inset);
}

QRectF CardStyle::contentRect() const
{
    if (size != Large)
        return rect;
    const double height = cardPx(cardContentHeight);
    return QRectF(rect.x(), rect.bottom() - height, rect.width(), height);
}

double CardStyle::actionsLeft(const QRectF& content, const ActionMetrics& metrics) const
{
    return content.right() - cardPx(cardRightMargin) -
           ((options & ShowArrow) ? cardPx(cardArrowRoom) : 0.0) -
           double(actions.size()) * (metrics.width + metrics.spacing);
}

QPalette::ColorGroup CardStyle::group() const
{
    return (state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
}

double CardStyle::verticalTitleBand() const
{
    const double titleLine = QFontMetricsF(titleFont).height();
    return std::max(2 * QFontMetricsF(detailFont).height(),
                    (options & WrapTitle) ? 2 * titleLine : titleLine);
}

CardStyle::TextBands CardStyle::textBands(const QRectF& content) const
{
    const double left = textLeft();
    const double right = reservedRight();
    const double gap = cardPx(cardActionsPadding);
    const double w = content.width();
    const bool horizontal = orientation == Qt::Horizontal;
    TextBands bands;
    bands.showDetail = (options & ShowDetailedText) && (horizontal || size != Compact);
    bands.sideBySide = bands.showDetail && horizontal;
    bands.detailWidth = horizontal ? int((w - left - right - gap) / 3) : 0;
    const bool stacked = bands.showDetail && !bands.sideBySide;
    bands.title = QRectF(content.x() + left, content.y(),
                         w - left - (bands.sideBySide ? gap + bands.detailWidth + right : right),
                         stacked ? cardPx(cardTitleBand) : content.height());
    return bands;
}

QRectF CardStyle::titleRect() const
{
    if (size == Vertical) {
        const double side = cardPx(24);
        return QRectF(rect.x() + side, rect.y() + cardPx(10), rect.width() - 2 * side,
                      verticalTitleBand());
    }
    return textBands(contentRect()).title;
}

int CardStyle::titleLines() const
{
    if (!(options & WrapTitle))
        return 1;
    const double spacing = QFontMetricsF(titleFont).lineSpacing();
    return spacing > 0 && titleRect().height() >= 2 * spacing ? 2 : 1;
}

double CardStyle::titleAdvance() const
{
    return QFontMetricsF(titleFont).horizontalAdvance(title);
}

bool CardStyle::titleElided() const
{
    const QRectF room = titleRect();
    const int lines = titleLines();
    if (lines == 1)
        return titleAdvance() > room.width() + 1;
    return !wrappedTextFits(titleFont, room, title, uint(lines));
}

QSize CardStyle::sizeHint() const
{
    if (size == Vertical) {
        const QFontMetricsF titleMetrics(titleFont);
        const QFontMetricsF detailMetrics(detailFont);
        const double width = 2 * cardPx(24) + std::max(double(iconSize.width()),
                                                       titleMetrics.horizontalAdvance(title));
        const double line = std::max(2 * detailMetrics.height(), titleMetrics.height());
        const double height =
            2 * cardPx(10) + 2 * cardPx(9) + verticalTitleBand() + line + iconSize.height();
        return QSize(int(width), int(height));
    }
    double height = cardPx(double(cardHeightOf(size)));
    const bool normal = size != Chip && size != Compact && size != Large;
    // One line more per break of detailLines, counted without splitting the text.
    if (normal && !(options & SingleLineDetailedText))
        height +=
            double(detail.count(QLatin1Char('\n')) + detail.count(QChar(QChar::LineSeparator))) *
            QFontMetrics(detailFont).lineSpacing();
    const double width =
        QFontMetrics(titleFont).horizontalAdvance(title) + textLeft() + reservedRight();
    return QSize(int(width), int(height));
}

bool CardStyle::hasHeightForWidth() const
{
    return size == Normal && orientation == Qt::Vertical && (options & ShowDetailedText) &&
           !(options & SingleLineDetailedText) && !detail.isEmpty();
}

int CardStyle::heightForWidth(int width) const
{
    const int height = sizeHint().height();
    if (!hasHeightForWidth())
        return height;
    const double room = double(width) - textLeft() - reservedRight();
    if (room <= 0)
        return height;
    const int lines = int(wrappedLines(detailFont, room, detail).size());
    const int spacing = QFontMetrics(detailFont).lineSpacing();
    return std::max(height, int(std::ceil(cardPx(cardContentHeight))) + (lines - 1) * spacing);
}

QStringList CardStyle::shownDetailLines(const QRectF& content, double* width) const
{
    *width = content.width() - reservedRight() - textLeft();
    if (size != Normal || (options & SingleLineDetailedText)) {
        QString line = detail;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        line.replace(QChar(QChar::LineSeparator), QLatin1Char(' '));
        return {line};
    }
    const QStringList lines = detailLines(detail);
    const int spacing = QFontMetrics(detailFont).lineSpacing();
    const int room =
        spacing > 0
            ? 1 + int(std::floor((content.height() - cardPx(cardContentHeight)) / spacing + 1e-6))
            : 1;
    const QStringList wrapped = wrappedLines(detailFont, *width, detail);
    return wrapped.size() <= std::max(room, int(lines.size())) ? wrapped : lines;
}

QStringList CardStyle::elidedDetailLines() const
{
    if (!(options & ShowDetailedText) || detail.isEmpty())
        return {};
    if (size == Vertical) {
        const double side = cardPx(24);
        const double line =
            std::max(2 * QFontMetricsF(detailFont).height(), QFontMetricsF(titleFont).height());
        const QRectF room(0, 0, rect.width() - 2 * side, line);
        return wrappedTextFits(detailFont, room, detail, 2) ? QStringList() : QStringList{detail};
    }
    const QRectF content = contentRect();
    const TextBands bands = textBands(content);
    if (!bands.showDetail)
        return {};
    double width = 0;
    QStringList lines;
    if (bands.sideBySide) {
        width = bands.detailWidth - reservedRight();
        lines << detail;
    } else {
        lines = shownDetailLines(content, &width);
    }
    QStringList elided;
    const QFontMetricsF metrics(detailFont);
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > width + 1)
            elided << line;
    return elided;
}

std::pair<quint32, QRectF> CardStyle::actionAt(const QPointF& point) const
{
    const std::pair<quint32, QRectF> none{NoAction, QRectF()};
    // A tile draws no action buttons, so it has none to hit.
    if (actions.empty() || size == Vertical)
        return none;
    // The hit areas lie where the buttons are drawn, in the content part of the card.
    const QRectF content = contentRect();
    const ActionMetrics metrics = actionMetrics();
    const double top = content.y() + (content.height() - metrics.height) * 0.5;
    if (point.y() < top || point.y() >= top + metrics.height)
        return none;
    const double left = actionsLeft(content, metrics);
    if (point.x() < left)
        return none;
    const double cell = metrics.width + metrics.spacing;
    const auto index = size_t((point.x() - left) / cell);
    if (index >= actions.size())
        return none;
    return {actions[index].id,
            QRectF(left + double(index) * cell, top, metrics.width, metrics.height)};
}

namespace {

// What a card's background panel looks like: its size and where it falls within a device pixel,
// the device's pixel ratio, its colours, outline width and corner radius.
struct CardPanelKey
{
    QSizeF size;
    QPointF offset;
    qreal ratio;
    QRgb border;
    QRgb fill;
    qreal width;
    double radius;

    bool operator==(const CardPanelKey& other) const
    {
        return size == other.size && offset == other.offset && ratio == other.ratio &&
               border == other.border && fill == other.fill && width == other.width &&
               radius == other.radius;
    }
};

uint qHash(const CardPanelKey& key, uint seed = 0)
{
    seed ^= ::qHash(key.size.width(), seed) + ::qHash(key.size.height(), seed) + 0x9e3779b9u +
            (seed << 6) + (seed >> 2);
    seed ^= ::qHash(key.border, seed) + ::qHash(key.fill, seed) + 0x9e3779b9u + (seed << 6) +
            (seed >> 2);
    return seed ^ ::qHash(key.offset.x() + 2 * key.offset.y() + 4 * key.ratio + key.width, seed);
}

// What the layout of one elided text depends on.
struct CardTextKey
{
    QString text;
    QFont font;
    QSizeF size;
    int flags;
    int mode;

    bool operator==(const CardTextKey& other) const
    {
        return flags == other.flags && mode == other.mode && size == other.size &&
               text == other.text && font == other.font;
    }
};

uint qHash(const CardTextKey& key, uint seed = 0)
{
    seed ^= ::qHash(key.text, seed) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
    seed ^= ::qHash(key.font, seed) + 0x9e3779b9u + (seed << 6) + (seed >> 2);
    seed ^= ::qHash(key.size.width(), seed) + ::qHash(key.size.height(), seed) + 0x9e3779b9u +
            (seed << 6) + (seed >> 2);
    return seed ^ ::qHash((key.flags << 4) ^ key.mode, seed);
}

// An elided text laid out once, and where it lies within a rect of the key's size.
struct CardTextLayout
{
    QStaticText text;
    QRectF bounds;
};

QHash<CardTextKey, CardTextLayout>& cardTextLayouts()
{
    thread_local QHash<CardTextKey, CardTextLayout> layouts;
    return layouts;
}

QHash<CardPanelKey, QImage>& cardPanels()
{
    thread_local QHash<CardPanelKey, QImage> panels;
    return panels;
}

bool cardCachesDropRegistered = false;

void dropCardCaches()
{
    cardTextLayouts().clear();
    cardPanels().clear();
    cardCachesDropRegistered = false;
}

// The laid-out texts hold font engines, which must not outlive the application object: the
// painting thread's caches go with it (a later application registers again).
void dropCardCachesWithTheApplication()
{
    if (cardCachesDropRegistered || !QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    qAddPostRoutine(dropCardCaches);
    cardCachesDropRegistered = true;
}

// Cards are repainted far more often than their texts change (a beacon toggle repaints every card
// of a list), and eliding a text and then drawing it shaped it twice on every paint. Each painting
// thread keeps the layouts it made; the cache is emptied when it outgrows its bound.
const CardTextLayout& cardTextLayout(const QString& text, const QSizeF& size, const QFont& font,
                                     int flags, Qt::TextElideMode mode)
{
    constexpr int largestCache = 4096;
    QHash<CardTextKey, CardTextLayout>& layouts = cardTextLayouts();
    CardTextKey key{text, font, size, flags, int(mode)};
    const auto found = layouts.constFind(key);
    if (found != layouts.constEnd())
        return *found;
    if (layouts.size() >= largestCache)
        layouts.clear();
    dropCardCachesWithTheApplication();
    const QFontMetricsF metrics(font);
    const QString elided = metrics.elidedText(text, mode, size.width() + 1);
    CardTextLayout layout;
    layout.bounds = metrics.boundingRect(QRectF(QPointF(), size), flags, elided);
    layout.text.setTextFormat(Qt::PlainText);
    layout.text.setPerformanceHint(QStaticText::AggressiveCaching);
    layout.text.setText(elided);
    layout.text.prepare(QTransform(), font);
    return *layouts.insert(std::move(key), std::move(layout));
}

// The panel of a card, antialiased and outlined, painted into an image once for each look: a
// list repaints many cards of the same size and colours, and rasterising the rounded shapes
// again for each was half of a repaint. Plain colours under a translating raster painter only;
// each painting thread keeps its own images, emptied when they outgrow their bound.
void paintCardPanel(QPainter* painter, const QRectF& rect, const QPen& pen, const QBrush& fill,
                    double radius)
{
    QPaintDevice* device = painter->device();
    const QTransform& transform = painter->transform();
    const QPaintEngine* engine = painter->paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster ||
        transform.type() > QTransform::TxTranslate || fill.style() != Qt::SolidPattern ||
        pen.style() != Qt::SolidLine || pen.brush().style() != Qt::SolidPattern ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver) {
        paintRoundedFrame(painter, rect, pen, fill, radius);
        return;
    }
    const qreal ratio = device->devicePixelRatioF();
    const QPointF origin = transform.map(rect.topLeft()) * ratio;
    const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
    const CardPanelKey key{rect.size(),         origin - whole, ratio, pen.color().rgba(),
                           fill.color().rgba(), pen.widthF(),   radius};
    constexpr int largestCache = 256;
    QHash<CardPanelKey, QImage>& panels = cardPanels();
    auto found = panels.constFind(key);
    if (found == panels.constEnd()) {
        if (panels.size() >= largestCache)
            panels.clear();
        dropCardCachesWithTheApplication();
        const QSizeF extent = (rect.size() * ratio) + QSizeF(key.offset.x(), key.offset.y());
        QImage image(int(std::ceil(extent.width())), int(std::ceil(extent.height())),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter panel(&image);
            panel.translate(key.offset);
            panel.scale(ratio, ratio);
            paintRoundedFrame(&panel, QRectF(QPointF(), rect.size()), pen, fill, radius);
        }
        found = panels.insert(key, image);
    }
    // Drawn in device pixels at the whole-pixel corner the panel was painted against.
    painter->save();
    painter->resetTransform();
    painter->scale(1 / ratio, 1 / ratio);
    painter->drawImage(whole, *found);
    painter->restore();
}

} // namespace

void CardStyle::paint(QPainter* painter, const CardStyle& card)
{
    painter->save();
    painter->setOpacity(card.opacity);

    const QStyle::State state = card.state;
    const QPalette::ColorGroup group = card.group();
    bool selected = false;
    QPalette::ColorRole fillRole = QPalette::Base;
    if (!(state & QStyle::State_Editing)) {
        selected = state & QStyle::State_Selected;
        const bool actionHovered =
            std::any_of(card.actions.begin(), card.actions.end(), [](const CardAction& action) {
                return bool(action.state & QStyle::State_MouseOver);
            });
        if ((state & QStyle::State_Enabled) && (state & QStyle::State_MouseOver) && !actionHovered)
            fillRole = QPalette::AlternateBase;
    }

    // Background panel.
    const QRectF inner = innerRect(card.rect);
    const QColor border =
        card.borderColour.isValid()
            ? card.borderColour
            : card.palette.color(QPalette::Current,
                                 selected ? QPalette::Highlight : QPalette::AlternateBase);
    QBrush fill;
    if (selected)
        fill = card.palette.brush(group, QPalette::Highlight);
    else if (card.backgroundColour.isValid())
        fill = QBrush(card.backgroundColour);
    else
        fill = card.palette.brush(group, fillRole);
    paintCardPanel(painter, inner, QPen(border, cardPx(1.0)), fill, cardCornerRadius());

    // Colour tags: the inner panel's shape, clipped to a strip at either edge.
    const double tagWidth = cardPx(cardTagWidth);
    const auto paintTag = [&](const QBrush& brush, const QRectF& strip) {
        painter->save();
        painter->setClipRect(strip, Qt::IntersectClip);
        painter->setBrushOrigin(strip.topLeft());
        paintRoundedFrame(painter, inner, QPen(Qt::NoPen), brush, cardCornerRadius());
        painter->restore();
    };
    if (card.leftTagBrush.style() != Qt::NoBrush && (card.options & ShowLeftColourTag))
        paintTag(card.leftTagBrush, QRectF(inner.x(), inner.y(), tagWidth, inner.height()));
    if (card.rightTagBrush.style() != Qt::NoBrush && (card.options & ShowRightColourTag))
        paintTag(card.rightTagBrush,
                 QRectF(inner.right() - tagWidth, inner.y(), tagWidth, inner.height()));

    // Outer outline. A card that always shows its outline draws it twice as wide while it has
    // the focus, or the keyboard's place among such cards would not show.
    const bool focused = state & QStyle::State_HasFocus;
    if (focused || card.outlineColour.isValid()) {
        const QColor outline = card.outlineColour.isValid()
                                   ? card.outlineColour
                                   : card.palette.color(group, QPalette::Button);
        const double width = focused && card.outlineColour.isValid() ? 2.0 : 1.0;
        paintRoundedFrame(painter, card.rect, QPen(outline, cardPx(width)), Qt::NoBrush,
                          cardPx(cardOutlineRadius));
    }

    if (card.size == Vertical)
        card.paintVertical(painter, selected);
    else
        card.paintContent(painter, selected);

    painter->restore();
}

void CardStyle::paintVertical(QPainter* painter, bool selected) const
{
    const QColor base =
        palette.color(group(), selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor titlePen = titleColour.isValid() ? titleColour : base;
    const QColor detailPen = detailColour.isValid() ? detailColour : base;

    paintIcon(painter, rect, true);
    const double line =
        std::max(2 * QFontMetricsF(detailFont).height(), QFontMetricsF(titleFont).height());
    const double side = cardPx(24);
    const double margin = cardPx(10);
    QRectF bounds;
    paintTitle(painter, titleRect(), titlePen, Qt::AlignCenter, &bounds);
    if (options & ShowHotspot)
        paintHotspot(painter, bounds);
    if (options & ShowDetailedText) {
        painter->setFont(detailFont);
        painter->setPen(detailPen);
        drawTextLines(
            painter,
            QRectF(rect.x() + side, rect.bottom() - margin - line, rect.width() - 2 * side, line),
            detail, Qt::AlignCenter, 2);
    }
}

void CardStyle::paintContent(QPainter* painter, bool selected) const
{
    const QColor base =
        palette.color(group(), selected ? QPalette::HighlightedText : QPalette::Text);
    const QColor titlePen = titleColour.isValid() ? titleColour : base;
    const QColor detailPen = detailColour.isValid() ? detailColour : base;
    const QRectF content = contentRect();

    paintIcon(painter, content, false);
    paintActions(painter, content);
    if (!(state & QStyle::State_Editing))
        paintTexts(painter, content, titlePen, detailPen);
    if (options & ShowArrow) {
        // The arrow box is fixed in unscaled pixels.
        const QRectF box(content.right() - cardPx(cardInset) - 32,
                         content.y() + (content.height() - 16) / 2, 8, 16);
        paintChevron(painter, 4, box,
                     QPen(titlePen, cardPx(2.0), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    }
}

void CardStyle::paintIcon(QPainter* painter, const QRectF& content, bool centred) const
{
    if (!(options & ShowDecoration))
        return;
    QIcon::Mode mode = QIcon::Normal;
    if (!(state & QStyle::State_Enabled))
        mode = QIcon::Disabled;
    else if (state & QStyle::State_Selected)
        mode = QIcon::Selected;
    const QPixmap pixmap =
        icon.pixmap(iconSize, mode, (state & QStyle::State_On) ? QIcon::On : QIcon::Off);
    if (pixmap.isNull())
        return;
    const double ratio = pixmap.devicePixelRatio();
    const QSizeF logical(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
    const double left = centred ? content.x() + (content.width() - logical.width()) / 2
                                : content.x() + cardPx(cardTextIndent);
    const QPointF at(left, content.y() + (content.height() - logical.height()) / 2);
    painter->drawPixmap(QRectF(at, logical), pixmap, QRectF(pixmap.rect()));
}

void CardStyle::paintActions(QPainter* painter, const QRectF& content) const
{
    if (actions.empty())
        return;
    QStyle* drawing = metricsStyle();
    const ActionMetrics metrics = actionMetrics();
    const double left = actionsLeft(content, metrics);
    const double top = content.y() + (content.height() - metrics.height) / 2;
    const double cell = metrics.width + metrics.spacing;
    for (size_t i = 0; i < actions.size(); ++i) {
        const CardAction& action = actions[i];
        QStyleOptionToolButton option;
        option.rect = QRect(qRound(left + metrics.spacing / 2.0 + double(i) * cell), qRound(top),
                            metrics.width, metrics.height);
        option.palette = palette;
        option.state = action.state;
        if (!(action.state & QStyle::State_Enabled))
            option.state &= ~QStyle::State_MouseOver;
        option.icon = action.icon;
        option.iconSize = QSize(metrics.iconSide, metrics.iconSide);
        option.subControls = QStyle::SC_ToolButton;
        drawing->drawComplexControl(QStyle::CC_ToolButton, &option, painter, nullptr);
    }
}

void CardStyle::paintTexts(QPainter* painter, const QRectF& content, const QColor& titlePen,
                           const QColor& detailPen) const
{
    const double x = content.x();
    const double y = content.y();
    const double w = content.width();
    const double h = content.height();
    const double left = textLeft();
    const double right = reservedRight();
    const double band = cardPx(cardTitleBand);

    const TextBands bands = textBands(content);
    const bool showDetail = bands.showDetail;
    const bool sideBySide = bands.sideBySide;
    const int detailWidth = bands.detailWidth;
    const bool stacked = showDetail && !sideBySide;

    QRectF bounds;
    paintTitle(painter, bands.title, titlePen,
               Qt::AlignLeft | (stacked ? Qt::AlignBottom : Qt::AlignVCenter), &bounds);
    if (options & ShowHotspot)
        paintHotspot(painter, bounds);
    if (!showDetail)
        return;

    if (sideBySide) {
        drawElidedText(painter, detail, QRectF(x + w - detailWidth, y, detailWidth - right, h),
                       detailFont, detailPen,
                       Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, elideMode);
    } else if (size != Normal || (options & SingleLineDetailedText)) {
        drawElidedText(painter, detail, QRectF(x + left, y + band, w - right - left, h - band),
                       detailFont, detailPen, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                       elideMode);
    } else {
        const int spacing = QFontMetrics(detailFont).lineSpacing();
        double width = 0;
        const QStringList lines = shownDetailLines(content, &width);
        for (int i = 0; i < lines.size(); ++i)
            drawElidedText(painter, lines[i],
                           QRectF(x + left, y + band + i * spacing, width, spacing), detailFont,
                           detailPen, Qt::AlignLeft | Qt::AlignTop, elideMode);
    }
}

void CardStyle::paintTitle(QPainter* painter, const QRectF& room, const QColor& pen, int flags,
                           QRectF* bounds) const
{
    const int lines = titleLines();
    if (lines == 1 || titleAdvance() <= room.width() + 1) {
        drawElidedText(painter, title, room, titleFont, pen, flags, elideMode, bounds);
        return;
    }
    painter->setFont(titleFont);
    painter->setPen(pen);
    ::drawElidedText(painter, room, title, flags, uint(lines));
    if (bounds)
        *bounds = room;
}

void CardStyle::paintHotspot(QPainter* painter, const QRectF& titleBounds) const
{
    // The dot's colour is the application style's own; under another style there is none.
    if (!style)
        return;
    const QFontMetricsF metrics(titleFont);
    const QPointF centre(titleBounds.right() + cardPx(8.0),
                         titleBounds.bottom() - metrics.leading() - metrics.descent() -
                             metrics.xHeight() / 2);
    paintDot(painter, centre, style->colour(TovikStyle::Negative));
}

int cardCornerRadius()
{
    return 6;
}

int standardSpacing()
{
    return 4;
}

int cardIndent()
{
    return 20;
}

void drawElidedText(QPainter* painter, const QString& text, const QRectF& rect, const QFont& font,
                    const QColor& colour, int flags, Qt::TextElideMode mode, QRectF* bounds)
{
    painter->setFont(font);
    painter->setPen(colour);
    // Texts of several lines, and flags beyond the alignment, take the general path.
    const bool oneLine = !text.contains(QLatin1Char('\n')) && !text.contains(QChar::LineSeparator);
    if (!oneLine ||
        (flags & ~int(Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask | Qt::TextSingleLine))) {
        const QString elided = QFontMetricsF(font).elidedText(text, mode, rect.width() + 1);
        painter->drawText(rect, flags, elided, bounds);
        return;
    }
    const CardTextLayout& layout = cardTextLayout(text, rect.size(), font, flags, mode);
    const QRectF placed = layout.bounds.translated(rect.topLeft());
    // As drawText does: a text that leaves the rect is clipped to it.
    const bool clipped = !rect.contains(placed);
    if (clipped) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    painter->drawStaticText(placed.topLeft(), layout.text);
    if (clipped)
        painter->restore();
    if (bounds)
        *bounds = placed;
}
