// Cards of tag sets: enabled as the tag set is, striped in its colour (a transparent colour
// takes the palette's AlternateBase). The tag-set id comes from tagSetRole; -1 leaves the card
// as built. The tag and schedule lists draw their tag sets with it.
#pragma once

#include "widgets/abstract_tovik_item_delegate.h"

#include <QBrush>

#include <cstdint>

// The strip of a tag set's card: a solid brush of its stored RGBA colour, or, for a fully
// transparent one (0, Qt::transparent), of the application palette's AlternateBase.
QBrush tagSetStripBrush(std::uint32_t colour);

class TagSetDelegate : public AbstractTovikItemDelegate
{
public:
    explicit TagSetDelegate(QObject* parent = nullptr);

    int tagSetRole = -1;

protected:
    void initItem(CardStyle& item, const QModelIndex& index) const override;
};
