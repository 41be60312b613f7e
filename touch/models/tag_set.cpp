#include "touch/models/tag_set.h"

#include "touch/base/project_data.h"
#include "touch/models/tag.h"

namespace Touch {

TagSet::TagSet(const TagSetEntry& entry)
    : id(entry.id), name(entry.name), sortNumber(std::uint32_t(entry.userNumber)),
      colour(QColor::fromRgb(QRgb(entry.colour))), flag(entry.manualOverrideAllowed)
{
}

void registerTagMetaTypes()
{
    qRegisterMetaType<TagSet>("Touch::TagSet");
    qRegisterMetaType<Tag*>("Touch::Tag*");
}

} // namespace Touch
