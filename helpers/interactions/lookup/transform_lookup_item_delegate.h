// The cards of a lookup table: "n: name" for a filled slot with a clear button while the mouse is
// over it, a muted "n: Empty" for an empty one. Clearing writes -1 into the slot.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"
#include "widgets/card_action_event_handler.h"

#include <QCoreApplication>
#include <QIcon>

class QAbstractItemModel;

class TransformLookupItemDelegate
    : public AbstractTovikItemDelegate,
      public CardActionEventHandler<QAbstractItemModel*, const QModelIndex&>
{
    Q_DECLARE_TR_FUNCTIONS(TransformLookupItemDelegate)

public:
    explicit TransformLookupItemDelegate(QObject* parent = nullptr);

    // The description line of the clear button's tool tip.
    virtual QString clearActionDescription() const = 0;
    // Rebuilds the themed icons after a style change.
    void refreshIcons();

    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
    bool actionPressed(quint32 id, QAbstractItemModel* model, const QModelIndex& index) override;
    bool showActionToolTip(const QPoint& globalPosition, QWidget* widget, const QRect& actionRect,
                           quint32 id, QAbstractItemModel* model,
                           const QModelIndex& index) override;

private:
    QIcon m_deleteIcon;
    // The viewport of the view whose tool-tip request is being answered.
    QWidget* m_toolTipWidget = nullptr;
};
