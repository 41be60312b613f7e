// The non-visual core of the scene tagging helper: which scenes and tags it offers, which space
// the scene list starts filtered to (from the context it was opened in and the application's
// selection), keeping the tagging data in step with scene edits, and whether tagging is
// possible at all.
#pragma once

#include <QModelIndex>
#include <QObject>

class SceneTaggingModel;
class TovikAppEngine;
class TovikSelectionManager;

namespace Tagging {
class DisplayDataCache;
class TagSetModel;
} // namespace Tagging

class SceneTaggingHelperEngine : public QObject
{
    Q_OBJECT
public:
    // context: 48 opened from the scenes, 45 from the spaces, -1 from neither.
    SceneTaggingHelperEngine(int context, TovikAppEngine& engine);
    ~SceneTaggingHelperEngine() override;

    bool isValid() const;
    // Whether the project has a scene the list can show, whatever space it is narrowed to.
    bool hasScenes() const;
    // Whether the grid shows at least one tag set.
    bool hasTags() const;

    TovikSelectionManager* selectionManager() const;
    TovikAppEngine& appEngine() const { return m_engine; }
    Tagging::DisplayDataCache* cache() const { return m_cache.get(); }
    SceneTaggingModel* sceneModel() const { return m_sceneModel.get(); }
    Tagging::TagSetModel* tagModel() const { return m_tagModel.get(); }

    void onSceneDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);

private:
    std::uint32_t initialSpace(int context) const;

    std::unique_ptr<Tagging::DisplayDataCache> m_cache;
    std::unique_ptr<SceneTaggingModel> m_sceneModel;
    std::unique_ptr<Tagging::TagSetModel> m_tagModel;
    TovikAppEngine& m_engine;
};
