#include "widgets/home/suggestion_item_delegate.h"

#include "helpers/suggestion_library.h"
#include "helpers/suggestion_state.h"

#include "widgets/theme_fonts.h"

#include "zelkor_core/painting_helpers.h"

#include <QAbstractItemView>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Room kept for the description: at least this many detail lines, more when it needs them.
constexpr int suggestionDescriptionLines = 4;
constexpr int suggestionTitleLines = 2;
constexpr int suggestionWidth = 200;
// The text bands start this far inside the card's sides.
constexpr int suggestionTextInset = 24;

} // namespace

SuggestionItemDelegate::SuggestionItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent), titleFont(headingFont()), detailFont(::detailFont())
{
    retranslate();
}

void SuggestionItemDelegate::retranslate()
{
    m_linkText = tr("Show me how...");
}

double SuggestionItemDelegate::linkBandHeight(const QStyleOptionViewItem& option) const
{
    return std::max(double(option.decorationSize.height()),
                    QFontMetricsF(detailFont).lineSpacing());
}

QSize SuggestionItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    // Two decorations and their margins, or, when the fonts need more, the title band, the
    // description lines and the link band with their gaps. The card grows with a description
    // longer than its usual lines, so that it is read whole.
    const double decoration = option.decorationSize.height();
    const double textWidth = scaledPixels(suggestionWidth) - 2 * scaledPixels(suggestionTextInset);
    const int descriptionLines =
        std::max(suggestionDescriptionLines,
                 int(wrappedLines(detailFont, textWidth,
                                  index.data(SuggestionLibrary::DescriptionRole).toString())
                         .size()));
    const double content =
        scaledPixels(10) + suggestionTitleLines * QFontMetricsF(titleFont).lineSpacing() +
        scaledPixels(9) + descriptionLines * QFontMetricsF(detailFont).lineSpacing() +
        scaledPixels(9) + linkBandHeight(option) + scaledPixels(10);
    const double height = std::max(2 * decoration + scaledPixels(29), content);
    return QSize(scaledPixels(suggestionWidth), int(std::ceil(height)));
}

SuggestionItemDelegate::Layout SuggestionItemDelegate::layout(const QStyleOptionViewItem& option,
                                                              const QModelIndex& index) const
{
    Layout result;
    const QRectF rect(option.rect);
    const QSizeF decoration(option.decorationSize);
    const double side = scaledPixels(suggestionTextInset);
    result.hasWalkthrough = !index.data(SuggestionLibrary::WalkthroughIdRole).toUuid().isNull();
    result.iconState = index.data(SuggestionLibrary::StateRole).value<SuggestionState>() ==
                               SuggestionState::Complete
                           ? QIcon::On
                           : QIcon::Off;
    result.card =
        rect.adjusted(scaledPixels(4), scaledPixels(4), -scaledPixels(4), -scaledPixels(4));

    const double titleTop = rect.top() + scaledPixels(10);
    const double titleHeight = suggestionTitleLines * QFontMetricsF(titleFont).lineSpacing();
    const double iconLeft = rect.right() - side - decoration.width();
    result.icon =
        QRectF(QPointF(iconLeft, titleTop + (titleHeight - decoration.height()) / 2), decoration);
    const double titleLeft = rect.left() + side;
    result.title = QRectF(titleLeft, titleTop,
                          std::max(0.0, iconLeft - scaledPixels(9) - titleLeft), titleHeight);

    // The link band ends 10 pixels above the row's bottom; the description ends 9 above it.
    const double bottom = rect.top() + rect.height();
    const double linkHeight = linkBandHeight(option);
    const double linkTop = bottom - scaledPixels(10) - linkHeight;
    const double textWidth = std::max(0.0, rect.width() - 2 * side);
    if (result.hasWalkthrough)
        result.link = QRectF(titleLeft, linkTop, textWidth, linkHeight);
    const double descriptionTop = result.title.bottom() + scaledPixels(9);
    result.description = QRectF(titleLeft, descriptionTop, textWidth,
                                std::max(0.0, linkTop - scaledPixels(9) - descriptionTop));
    return result;
}

void SuggestionItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const Layout parts = layout(option, index);
    const QPalette& palette = option.palette;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const bool lit = parts.hasWalkthrough && (option.state & QStyle::State_MouseOver);
    painter->setPen(palette.color(QPalette::AlternateBase));
    painter->setBrush(palette.brush(lit ? QPalette::AlternateBase : QPalette::Base));
    painter->drawRoundedRect(parts.card, scaledPixels(6), scaledPixels(6));
    if (option.state & QStyle::State_HasFocus) {
        painter->setPen(QPen(palette.color(QPalette::Button), 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5),
                                 scaledPixels(10), scaledPixels(10));
    }

    painter->setPen(palette.color(QPalette::Text));
    painter->setFont(titleFont);
    drawElidedText(painter, parts.title, index.data(Qt::DisplayRole).toString(),
                   Qt::AlignLeft | Qt::AlignVCenter, suggestionTitleLines);

    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    icon.paint(painter, parts.icon.toAlignedRect(), Qt::AlignCenter, QIcon::Normal,
               parts.iconState);

    // As many lines as the band holds.
    painter->setFont(detailFont);
    drawElidedText(painter, parts.description,
                   index.data(SuggestionLibrary::DescriptionRole).toString(),
                   Qt::AlignLeft | Qt::AlignTop, std::numeric_limits<uint>::max());

    if (parts.hasWalkthrough) {
        painter->setPen(palette.color(QPalette::Link));
        drawElidedText(painter, parts.link, m_linkText, Qt::AlignLeft | Qt::AlignVCenter, 1);
    }
    painter->restore();
}

QStringList SuggestionItemDelegate::cutTexts(const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const Layout parts = layout(option, index);
    QStringList cut;
    const QString title = index.data(Qt::DisplayRole).toString();
    if (!wrappedTextFits(titleFont, parts.title, title, suggestionTitleLines))
        cut << title;
    const QString description = index.data(SuggestionLibrary::DescriptionRole).toString();
    if (!wrappedTextFits(detailFont, parts.description, description,
                         std::numeric_limits<uint>::max()))
        cut << description;
    return cut;
}

QString SuggestionItemDelegate::toolTip(const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    if (cutTexts(option, index).isEmpty())
        return QString();
    return QStringLiteral("<b>%1</b><br>%2")
        .arg(index.data(Qt::DisplayRole).toString().toHtmlEscaped(),
             index.data(SuggestionLibrary::DescriptionRole).toString().toHtmlEscaped());
}

bool SuggestionItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                       const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (!event || !view || event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = toolTip(option, index);
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return false;
    }
    QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
    return true;
}
