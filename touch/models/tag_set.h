// One tag set as the touch station's tag-set list shows it: a plain value that travels in a
// QVariant (meta-type "Touch::TagSet").
#pragma once

#include "touch/base/touch_ids.h"

#include <QColor>
#include <QMetaType>
#include <QString>

#include <cstdint>

namespace Touch {

struct TagSetEntry;

struct TagSet
{
    TagSet() = default;
    // The user number is the sort number, the manual override permission the flag; the colour
    // is always opaque.
    explicit TagSet(const TagSetEntry& entry);

    TagSetId id = noId;
    QString name;
    std::uint32_t sortNumber = 0;
    QColor colour;
    bool flag = false;
};

// Registers "Touch::TagSet" and "Touch::Tag*"; any number of calls.
void registerTagMetaTypes();

} // namespace Touch

Q_DECLARE_METATYPE(Touch::TagSet)
