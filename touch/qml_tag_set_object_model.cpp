#include "touch/qml_tag_set_object_model.h"

#include "touch/qml_role_names.h"

#include "touch/models/tag_set.h"
#include "touch/models/tag_set_object_model.h"

namespace Touch {
namespace V1 {

QmlTagSetObjectModel::QmlTagSetObjectModel(Touch::TagSetObjectModel* source, QObject* parent)
    : QmlIdentityProxyModel(parent)
{
    setIdentitySource(source);
    if (source)
        for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(source, signal, this, &QmlTagSetObjectModel::rebuild);
    if (source)
        connect(source, &QAbstractItemModel::modelReset, this, &QmlTagSetObjectModel::rebuild);
    rebuild();
}

QmlTagSetObjectModel::~QmlTagSetObjectModel() = default;

void QmlTagSetObjectModel::rebuild()
{
    m_tagSets.clear();
    if (const QAbstractItemModel* source = sourceModel()) {
        for (int row = 0; row < source->rowCount(); ++row) {
            const QVariant value = source->index(row, 0).data(TagSetObjectModel::TagSetRole);
            if (!value.canConvert<Touch::TagSet>())
                continue;
            const auto record = value.value<Touch::TagSet>();
            m_tagSets.insert(record.id, record);
        }
    }
    emit rowCountChanged(rowCount());
}

QHash<int, QByteArray> QmlTagSetObjectModel::roleNames() const
{
    return withRoleNames(
        QAbstractItemModel::roleNames(),
        {{257, "tagSetId"}, {258, "tagSet"}, {259, "activeTagId"}, {260, "colour"}});
}

QVariant QmlTagSetObjectModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == TagSetObjectModel::TagSetRole)
        return qmlElementValue(
            tagSet(index.model()->data(index, TagSetObjectModel::TagSetIdRole).toUInt()));
    return QIdentityProxyModel::data(index, role);
}

void QmlTagSetObjectModel::setSourceModel(QAbstractItemModel*) {}

QVariant QmlTagSetObjectModel::getTagSetObject(uint id) const
{
    return qmlElementValue(tagSet(id));
}

QmlTagSet* QmlTagSetObjectModel::tagSet(uint id) const
{
    return m_tagSets.find(id, [](const Touch::TagSet& record) {
        return std::make_unique<QmlTagSet>(&record, nullptr);
    });
}

} // namespace V1
} // namespace Touch
