// The tags of a touch station as a theme lists them ("tagModel"): the tag list model's rows
// under QML role names, with role "tag" the row's QmlTag; one QmlTag per tag id, rebuilt on
// every insertion, removal and reset of the source.
#pragma once

#include "touch/qml_element_index.h"
#include "touch/qml_identity_proxy_model.h"
#include "touch/qml_tag.h"

namespace Touch {

class TagObjectModel;

namespace V1 {

class QmlTagObjectModel : public QmlIdentityProxyModel
{
    Q_OBJECT

public:
    explicit QmlTagObjectModel(Touch::TagObjectModel* source, QObject* parent = nullptr);
    ~QmlTagObjectModel() override;

    QHash<int, QByteArray> roleNames() const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Ignored: the source is fixed at construction.
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    Q_INVOKABLE QVariant getTagObject(uint tagId) const;

private:
    // Forgets the index; it is read from the source again on the next lookup, so a station's
    // thousands of tags cost nothing here until a theme asks for one.
    void rebuild();
    void indexTags() const;
    QmlTag* tag(uint tagId) const;

    // The source row of each tag id's first row.
    mutable QmlElementIndex<QmlTag, int> m_tags;
    mutable bool m_indexed = false;
};

} // namespace V1
} // namespace Touch
