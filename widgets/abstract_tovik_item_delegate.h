// The base of the card-drawing list delegates: every row is drawn as a card built from a
// template, the row's title and detail roles and the row's view item state; a subclass fills
// in the rest of each row's card in initItem. Rows are measured as their card is, at a width
// the subclass chooses. A row is renamed in place with a frameless line edit over the card's
// title.
#pragma once

#include "widgets/card_style.h"

#include <QStyledItemDelegate>

class AbstractTovikItemDelegate : public QStyledItemDelegate
{
public:
    explicit AbstractTovikItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    // A focused line edit whose text differs from the model's keeps the user's text; an
    // all-selected text stays all selected after the transfer.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    // A row's tool tip: the model's, led by the whole title when the card shortens it.
    QString toolTip(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

    // The card of a row: the template, the option's geometry and state, the title (and with
    // ShowDetailedText the detail) from the roles, then initItem.
    CardStyle createItem(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    // The role whose text is the card's title, and the one whose text is its detail line (the
    // title again when both are the same).
    int titleRole = Qt::DisplayRole;
    int detailRole = Qt::DisplayRole;
    // Copied into every card; subclasses set its options and size.
    CardStyle itemTemplate;

protected:
    virtual void initItem(CardStyle& item, const QModelIndex& index) const = 0;
    // For lists whose click acts at once: the current row shows its focus outline only when
    // the keyboard brought the focus, so a clicked tile shows none and a keyboard user still
    // sees where Return acts.
    static void keepKeyboardFocusOnly(QStyleOptionViewItem* option);
    // The width sizeHint reports; 100 logical pixels.
    virtual int itemWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
