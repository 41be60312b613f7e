// Draws a getting-started suggestion of the home page as a card 200 logical pixels wide: the
// title (at most two lines) with the row's state icon beside it (its on image for a complete
// suggestion, its off image otherwise), the description below, and, on a suggestion whose
// walkthrough is available, the link text "Show me how..." at the bottom. A row with a
// walkthrough lights up under the mouse, since a click on it starts the walkthrough. A title or
// description shortened to fit the card is shown whole in the row's tool tip.
#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QIcon>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

class SuggestionItemDelegate : public QStyledItemDelegate
{
    Q_DECLARE_TR_FUNCTIONS(SuggestionItemDelegate)

public:
    // Where the parts of a row go, in the option rectangle's coordinates.
    struct Layout
    {
        QRectF card;
        QRectF title;
        QRectF icon;
        QRectF description;
        // Empty without a walkthrough.
        QRectF link;
        bool hasWalkthrough = false;
        QIcon::State iconState = QIcon::Off;
    };

    explicit SuggestionItemDelegate(QObject* parent = nullptr);

    // Reads the link text again in the current language; its owner calls it on language changes.
    void retranslate();
    const QString& linkText() const { return m_linkText; }

    Layout layout(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The title and the description when the card shortens them, in that order.
    QStringList cutTexts(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The title and the description when either is shortened; empty when both fit.
    QString toolTip(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The heading font (15 pt) and the detail font (12 pt).
    QFont titleFont;
    QFont detailFont;

private:
    // The height of the link band: the decoration's, or a detail line's when that is taller.
    double linkBandHeight(const QStyleOptionViewItem& option) const;

    QString m_linkText;
};
