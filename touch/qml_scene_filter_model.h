// The scenes of one space over the scene wrapper ("sceneModel"), numbered scenes ascending and
// the off scene (number 0) last or hidden; the off scene stays reachable through offScene.
#pragma once

#include "touch/qml_sort_filter_model.h"

#include <QVariant>

namespace Touch {
namespace V1 {

class QmlSceneFilterModel : public QmlSortFilterModel
{
    Q_OBJECT
    Q_PROPERTY(int spaceId READ spaceId WRITE setSpaceId)
    Q_PROPERTY(bool offVisible READ offVisible WRITE setOffVisible)
    Q_PROPERTY(QVariant offScene READ offScene NOTIFY modelChanged)

public:
    explicit QmlSceneFilterModel(QObject* parent = nullptr);

    int spaceId() const { return m_spaceId; }
    bool offVisible() const { return m_offVisible; }
    void setSpaceId(int id);
    void setOffVisible(bool visible);
    // The space's off scene (a QmlScene) from the unfiltered source; undefined without one.
    QVariant offScene() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int m_spaceId = -1;
    bool m_offVisible = true;
};

} // namespace V1
} // namespace Touch
