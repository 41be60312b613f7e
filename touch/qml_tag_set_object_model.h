// The tag sets of a touch station as a theme lists them ("tagSetModel"): the tag-set list
// model's rows under QML role names, with role "tagSet" the row's QmlTagSet; one QmlTagSet per
// tag-set id, rebuilt on every insertion, removal and reset of the source.
#pragma once

#include "touch/qml_element_index.h"
#include "touch/qml_identity_proxy_model.h"
#include "touch/qml_tag_set.h"

#include "touch/models/tag_set.h"

namespace Touch {

class TagSetObjectModel;

namespace V1 {

class QmlTagSetObjectModel : public QmlIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY rowCountChanged)
    Q_PROPERTY(int objectIdRole READ objectIdRole CONSTANT)

public:
    explicit QmlTagSetObjectModel(Touch::TagSetObjectModel* source, QObject* parent = nullptr);
    ~QmlTagSetObjectModel() override;

    int count() const { return rowCount(); }
    int objectIdRole() const { return 257; }
    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Ignored: the source is fixed at construction.
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    Q_INVOKABLE QVariant getTagSetObject(uint id) const;

signals:
    void rowCountChanged(int rowCount);

private:
    void rebuild();

    QmlTagSet* tagSet(uint id) const;

    QmlElementIndex<QmlTagSet, Touch::TagSet> m_tagSets;
};

} // namespace V1
} // namespace Touch
