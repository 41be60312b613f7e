// The spaces of a touch station as a theme lists them ("spaceModel"): the space list model's
// rows under QML role names, and one QmlSpace per space, found by id. The index is built once,
// at construction; the source stays the one given then.
#pragma once

#include "touch/qml_element_index.h"
#include "touch/qml_identity_proxy_model.h"
#include "touch/qml_space.h"

#include <memory>

namespace Touch {

class Space;
class SpaceObjectModel;

namespace V1 {

class QmlSpaceObjectModel : public QmlIdentityProxyModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count CONSTANT)
    Q_PROPERTY(int objectIdRole READ objectIdRole CONSTANT)

public:
    explicit QmlSpaceObjectModel(Touch::SpaceObjectModel* source, QObject* parent = nullptr);
    ~QmlSpaceObjectModel() override;

    int count() const { return rowCount(); }
    int objectIdRole() const { return 257; }
    QHash<int, QByteArray> roleNames() const override;
    // Ignored: the source is fixed at construction.
    void setSourceModel(QAbstractItemModel* sourceModel) override;

    Q_INVOKABLE QVariant getSpaceObject(uint spaceId) const;
    // Null for an id not held.
    QmlSpace* space(uint spaceId) const;

private:
    QmlElementIndex<QmlSpace, std::shared_ptr<Touch::Space>> m_spaces;
};

} // namespace V1
} // namespace Touch
