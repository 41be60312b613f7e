#include "touch/qml_tag_object_model.h"

#include "touch/qml_role_names.h"

#include "touch/models/tag.h"
#include "touch/models/tag_object_model.h"

namespace Touch {
namespace V1 {

QmlTagObjectModel::QmlTagObjectModel(Touch::TagObjectModel* source, QObject* parent)
    : QIdentityProxyModel(parent)
{
    QIdentityProxyModel::setSourceModel(source);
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
    const QAbstractItemModel* source = sourceModel();
    if (!source)
        return;
    for (int row = 0; row < source->rowCount(); ++row) {
        auto* tag = source->index(row, 0).data(TagObjectModel::TagRole).value<Touch::Tag*>();
        if (tag && !m_tags.find(tag->tagId()))
            m_tags.insert(tag->tagId(), std::make_unique<QmlTag>(tag, nullptr));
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
        return m_tags.lookup(index.model()->data(index, TagObjectModel::TagIdRole).toUInt());
    return QIdentityProxyModel::data(index, role);
}

void QmlTagObjectModel::setSourceModel(QAbstractItemModel*) {}

QVariant QmlTagObjectModel::getTagObject(uint tagId) const
{
    return m_tags.lookup(tagId);
}

} // namespace V1
} // namespace Touch
