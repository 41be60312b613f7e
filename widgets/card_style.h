// The drawing data of one card, the application's tile: a rounded panel with an optional icon, a
// title, an optional detail text, colour tags, action buttons, a hotspot dot and a disclosure
// arrow. Card widgets and card-drawing list delegates fill one from their state, ask it for its
// size, paint it and hit-test its action buttons. Lengths in logical pixels.
#pragma once

#include "widgets/card_action.h"
#include "widgets/theme_fonts.h"

#include <QBrush>
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>

#include <utility>
#include <vector>

class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class TovikStyle;

class CardStyle
{
public:
    enum Option : quint32 {
        ShowDecoration = 1,
        ShowDetailedText = 2,
        ShowArrow = 4,
        ShowLeftColourTag = 8,
        ShowRightColourTag = 16,
        ShowHotspot = 32,
        // The detail of a Normal card stays on one line.
        SingleLineDetailedText = 64,
        // A title too long for one line goes on in a second one where the card has the room
        // (a card without a detail, or a tile), and only then is shortened.
        WrapTitle = 128,
    };
    Q_DECLARE_FLAGS(Options, Option)

    // Chip 34, Compact 44, Normal 70 and Large 150 pixels high (a Large card draws its content in
    // the bottom 70); Vertical is a tile with the icon in the middle.
    enum Size { Chip = 0, Compact = 1, Normal = 2, Large = 3, Vertical = 4 };

    // The id actionAt gives when no action is under the point.
    static constexpr quint32 NoAction = 0xFFFFFFFFu;

    CardStyle();

    // A copy of base (or a new card) filled from a view item: geometry, style, palette, state,
    // icon (with ShowDecoration), title and detail (with ShowDetailedText).
    static CardStyle fromItem(const QStyleOptionViewItem& option, const QModelIndex& index,
                              const CardStyle* base, int titleRole, int detailRole);
    static CardStyle fromIndex(const QStyleOptionViewItem& option, const QModelIndex& index,
                               const CardStyle* base, int detailRole);

    QSize sizeHint() const;
    // The height at the width: a Normal card whose detail may take several lines wraps each of
    // them at the detail's width and grows by a line for each line more.
    bool hasHeightForWidth() const;
    int heightForWidth(int width) const;
    static void paint(QPainter* painter, const CardStyle& card);
    // The action button under point and its cell, or NoAction and an empty rectangle.
    std::pair<quint32, QRectF> actionAt(const QPointF& point) const;

    // Where the title is drawn, its width in one line of its font, and whether it is shortened
    // to fit there (then views show the whole title as the card's tool tip).
    QRectF titleRect() const;
    double titleAdvance() const;
    bool titleElided() const;
    // The detail lines as drawn in rect that are shortened to fit.
    QStringList elidedDetailLines() const;

    // The x offset of the texts within rect.
    double textLeft() const;
    // The room kept free at the right for the arrow, the hotspot and the action buttons.
    double reservedRight() const;
    // Where the content starts below the top of rect (the free top of a Large card).
    double contentTopOffset() const;
    static QRectF innerRect(const QRectF& rect);

    Options options;
    Size size = Normal;
    QRectF rect;
    double devicePixelRatio = 1.0;
    // Source of metrics, the hotspot colour and the action drawing; null when the application
    // style is another style, whose metrics and drawing are then used without the hotspot.
    TovikStyle* style = nullptr;
    double opacity = 1.0;
    QPalette palette;
    QColor borderColour;
    QColor backgroundColour;
    QColor titleColour;
    QColor detailColour;
    // A valid colour makes the outer outline always visible.
    QColor outlineColour;
    QBrush leftTagBrush;
    QBrush rightTagBrush;
    QStyle::State state = QStyle::State_None;
    int checkState = 0;
    QIcon icon;
    QSize iconSize;
    QString title;
    // May hold line feeds.
    QString detail;
    QFont titleFont = headingFont();
    QFont detailFont = ::detailFont();
    Qt::TextElideMode elideMode = Qt::ElideRight;
    // Horizontal puts the detail beside the title.
    Qt::Orientation orientation = Qt::Vertical;
    std::vector<CardAction> actions;

private:
    // The metrics of the action buttons: button size, icon side and spacing.
    struct ActionMetrics
    {
        int width = 0;
        int height = 0;
        int iconSide = 0;
        int spacing = 0;
    };
    ActionMetrics actionMetrics() const;
    // The bands of the texts of a card drawn beside its icon.
    struct TextBands
    {
        QRectF title;
        bool showDetail = false;
        bool sideBySide = false;
        int detailWidth = 0;
    };
    TextBands textBands(const QRectF& content) const;
    // The title's height on a tile: one line, or two with WrapTitle, at least two detail lines.
    double verticalTitleBand() const;
    // The detail as drawn in the content: its lines and their width. A Normal card that may show
    // several lines wraps the detail where its height holds the wrapped lines, and otherwise
    // draws each of its lines on one line.
    QStringList shownDetailLines(const QRectF& content, double* width) const;
    // The lines the title may take in its rectangle.
    int titleLines() const;
    QStyle* metricsStyle() const;
    // rect, or for a Large card its bottom 70 pixels.
    QRectF contentRect() const;
    double actionsLeft(const QRectF& content, const ActionMetrics& metrics) const;

    void paintVertical(QPainter* painter, bool selected) const;
    void paintContent(QPainter* painter, bool selected) const;
    void paintIcon(QPainter* painter, const QRectF& content, bool centred) const;
    void paintActions(QPainter* painter, const QRectF& content) const;
    void paintTexts(QPainter* painter, const QRectF& content, const QColor& titlePen,
                    const QColor& detailPen) const;
    // The title in room: on one line elided as elideMode says, or wrapped in titleLines().
    void paintTitle(QPainter* painter, const QRectF& room, const QColor& pen, int flags,
                    QRectF* bounds) const;
    void paintHotspot(QPainter* painter, const QRectF& titleBounds) const;
    QPalette::ColorGroup group() const;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CardStyle::Options)

int cardCornerRadius();
int standardSpacing();
int cardIndent();

// Draws text elided to the rect's width (plus one pixel) in font and colour with the alignment
// flags; the drawn text's bounding rectangle goes to bounds when given.
void drawElidedText(QPainter* painter, const QString& text, const QRectF& rect, const QFont& font,
                    const QColor& colour, int flags, Qt::TextElideMode mode,
                    QRectF* bounds = nullptr);
