#include "touch/qml_tag_set.h"

#include "touch/models/tag_set.h"

namespace Touch {
namespace V1 {

QmlTagSet::QmlTagSet(const Touch::TagSet* tagSet, QObject* parent)
    : QObject(parent), m_id(tagSet ? uint(tagSet->id) : uint(Touch::noId)),
      m_name(tagSet ? tagSet->name : QStringLiteral("Invalid TagSet"))
{
}

} // namespace V1
} // namespace Touch
