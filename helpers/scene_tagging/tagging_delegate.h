// The cards of the scene tagging helper's two views: the check state of each tag, tag set or
// scene drawn as its fill, the hovered tag outlined in every view, and for the scene list the
// names of a scene's tags as its detail line and its space's colour as its left strip.
#pragma once

#include "widgets/tagging_item_delegate.h"

class TaggingDelegate : public TaggingItemDelegate
{
public:
    explicit TaggingDelegate(QObject* parent = nullptr);

    // A role whose text becomes each card's detail line; -1 shows none.
    void setTextRole(int role);
    // A role whose colour fills each card's left strip; -1 shows none.
    void setColourRole(int role);

protected:
    int cellKind(const QModelIndex& index) const override;
    void initItem(CardStyle& item, const QModelIndex& index) const override;

private:
    int m_textRole = -1;
    bool m_textRoleEnabled = false;
    int m_colourRole = -1;
    bool m_colourRoleEnabled = false;
};
