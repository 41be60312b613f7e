// The scenes a touch station can recall, in the order they were added, with the states the
// controller reports; a second scene with a taken id adds a row that lookups never reach.
#pragma once

#include "touch/models/scene.h"

#include "touch/base/batch_map.h"
#include "touch/base/scene_property_lookup.h"

#include <QAbstractListModel>

#include <memory>
#include <vector>

namespace Touch {

class SceneObjectModel : public QAbstractListModel, public ScenePropertyLookup
{
    Q_OBJECT

public:
    enum Role { SceneRole = 257, NameRole = 258, NumberRole = 259, SpaceIdRole = 260 };

    struct SceneRecord
    {
        SceneId sceneId = noId;
        SceneEntry entry;
        int spaceId = -1;
    };

    explicit SceneObjectModel(QObject* parent = nullptr);
    ~SceneObjectModel() override;

    void addScene(SceneId sceneId, const SceneEntry& entry, int spaceId);
    // Appends the scenes in order as one insertion of rows.
    void addScenes(std::vector<SceneRecord> scenes);
    // Replaces every scene in one reset.
    void setScenes(std::vector<SceneRecord> scenes);
    void clear();
    void setSceneState(Touch::SceneId sceneId, Touch::SceneState state);
    void resetSceneStates();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The scene of a row, shared with its holder and made on first demand (a station holds
    // thousands, of which a theme shows a few); null for a row out of range.
    std::shared_ptr<Scene> sceneAt(int row) const;

    SpaceId sceneSpaceId(SceneId scene) const override;
    QString sceneName(SceneId scene) const override;

signals:
    void sceneActivated(Touch::SceneId sceneId);

private:
    // A row answers from its record; its scene object exists once asked for.
    struct Row
    {
        SceneRecord record;
        SceneState state = SceneState::Inactive;
        mutable std::shared_ptr<Scene> scene;
    };

    void appendScenes(std::vector<SceneRecord>&& scenes);
    const Row* find(SceneId sceneId) const;
    Row* find(SceneId sceneId);
    static void setRowState(Row& row, SceneState state);

    std::vector<Row> m_rows;
    // The first row of each scene id.
    BatchMap<SceneId, int, BatchMapKeeps::First> m_index;
};

} // namespace Touch
