#include "touch/qml_tag_object_model.h"

#include "touch/qml_role_names.h"

#include "touch/models/tag.h"
#include "touch/models/tag_object_model.h"

namespace Touch {
namespace V1 {

QmlTagObjectModel::QmlTagObjectModel(Touch::TagObjectModel* source, QObject* parent)
    : QmlIdentityProxyModel(parent)
{
    setIdentitySource(source);
    if (source)
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(source, signal, this, &QmlTagObjectModel::rebuild);
    if (source)
        connect(source, &QAbstractItemModel::modelReset, this, &QmlTagObjectModel::rebuild);
    rebuild();
}

QmlTagObjectModel::~QmlTagObjectModel() = default;

void QmlTagObjectModel::rebuild()
{
    m_tags.clear();
    m_indexed = false;
}

void QmlTagObjectModel::indexTags() const
{
    m_indexed = true;
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return;
    for (int row = 0; row < source->rowCount(); ++row) {
        const QVariant id = source->index(row, 0).data(TagObjectModel::TagIdRole);
        if (id.isValid())
            m_tags.insert(id.toUInt(), row);
    }
}

QHash<int, QByteArray> QmlTagObjectModel::roleNames() const
{
    return withRoleNames(QAbstractItemModel::roleNames(),
                         {{256, "tagId"}, {257, "tag"}, {258, "tagSet"}});
}

QVariant QmlTagObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == TagObjectModel::TagRole)
        return qmlElementValue(tag(index.model()->data(index, TagObjectModel::TagIdRole).toUInt()));
    return QIdentityProxyModel::data(index, role);
}

void QmlTagObjectModel::setSourceModel(QAbstractItemModel*) {}

QVariant QmlTagObjectModel::getTagObject(uint tagId) const
{
    return qmlElementValue(tag(tagId));
}

QmlTag* QmlTagObjectModel::tag(uint tagId) const
{
    if (!m_indexed)
        indexTags();
    // The row is read again when the object is made, and must still hold the tag.
    return m_tags.find(tagId, [this, tagId](int row) -> std::unique_ptr<QmlTag> {
        const QAbstractItemModel* source = sourceModel();
        auto* tag = source
                        ? source->index(row, 0).data(TagObjectModel::TagRole).value<Touch::Tag*>()
                        : nullptr;
        if (!tag || tag->tagId() != tagId)
            return nullptr;
        return std::make_unique<QmlTag>(tag, nullptr);
    });
}

} // namespace V1
} // namespace Touch
