// The cells of the tagging grids: cards like the other lists, plus header cells (a title with
// a separating line) and text-sized cells whose width follows their text. A subclass names each
// cell's kind and fills its card; the tags subsystem's grid delegates derive from it.
#pragma once

#include "widgets/card_style.h"

#include <QStyledItemDelegate>

class TaggingItemDelegate : public QStyledItemDelegate
{
public:
    // Cell kinds: a header, a cell as wide as its text; any other value an ordinary cell.
    static constexpr int HeaderCell = 46;
    static constexpr int TextSizedCell = 47;

    explicit TaggingItemDelegate(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // 0: the header's title right-aligned with a vertical line at the right; 1: the title at
    // the top left with a horizontal line along the bottom.
    int headerMode = 0;
    // Copied into every card.
    CardStyle itemTemplate;

protected:
    virtual int cellKind(const QModelIndex& index) const = 0;
    virtual void initItem(CardStyle& item, const QModelIndex& index) const = 0;

    void paintHeader(QPainter* painter, const CardStyle& item) const;

private:
    CardStyle createItem(const QStyleOptionViewItem& option, const QModelIndex& index) const;
};
