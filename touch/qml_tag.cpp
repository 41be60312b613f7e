#include "touch/qml_tag.h"

#include "touch/models/tag.h"

namespace Touch {
namespace V1 {

QmlTag::QmlTag(Touch::Tag* tag, QObject* parent)
    : QObject(parent), m_tag(tag), m_name(tag ? tag->name() : QStringLiteral("Invalid Tag"))
{
    if (tag)
        connect(tag, &Touch::Tag::activeChanged, this, &QmlTag::activeChanged);
}

bool QmlTag::active() const
{
    return m_tag && m_tag->isActive();
}

void QmlTag::activate()
{
    if (m_tag)
        m_tag->activate();
}

} // namespace V1
} // namespace Touch
