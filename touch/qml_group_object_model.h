// The fixture groups of a touch station as a theme lists them ("groupModel"): the group list
// model's rows under QML role names, and one QmlGroup per group, found by id or by space. The
// index is built once, at construction; the source stays the one given then.
#pragma once

#include "touch/qml_element_index.h"
#include "touch/qml_group.h"
#include "touch/qml_identity_proxy_model.h"

#include <QList>

#include <memory>

#include <vector>

namespace Touch {

class Group;
class GroupObjectModel;

namespace V1 {

class QmlGroupObjectModel : public QmlIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int objectIdRole READ objectIdRole CONSTANT)

public:
    explicit QmlGroupObjectModel(Touch::GroupObjectModel* source, QObject* parent = nullptr);
    ~QmlGroupObjectModel() override;

    int objectIdRole() const { return 257; }
    QHash<int, QByteArray> roleNames() const override;
    // Ignored: the source is fixed at construction.
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    Q_INVOKABLE QVariant getGroup(uint groupId) const;
    // The spaces holding a group with a page template, each once, in no set order.
    Q_INVOKABLE QList<int> getSpaceIdsWithGroupTemplatePage() const;
    // The groups of a space, ascending by id.
    std::vector<int> groupIdsInSpace(int spaceId) const;
    // Null for an id not held.
    QmlGroup* group(uint groupId) const;

private:
    QmlElementIndex<QmlGroup, std::shared_ptr<Touch::Group>> m_groups;
};

} // namespace V1
} // namespace Touch
