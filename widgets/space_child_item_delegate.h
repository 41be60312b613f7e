// Compact cards of nested spaces and what they hold: indented by the row's depth, striped in a
// colour, framed while hovered on the plan, with one thin bar per ancestor colour at the left.
// Each of the four roles takes part only once set; the browser's space lists derive from it.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

class SpaceChildItemDelegate : public AbstractTovikItemDelegate
{
public:
    explicit SpaceChildItemDelegate(QObject* parent = nullptr);

    void setDepthRole(int role);
    void setColourBarsRole(int role);
    void setStripeColourRole(int role);
    void setHighlightRole(int role);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    struct OptionalRole
    {
        int role = -1;
        bool enabled = false;
    };

    OptionalRole m_depthRole;
    OptionalRole m_colourBarsRole;
    OptionalRole m_stripeColourRole;
    OptionalRole m_highlightRole;
};
