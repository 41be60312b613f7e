// The scene library's filter: it hides the Dynamic Scene tile while the "Dynamic scene" GUI
// feature (44) is switched off and the Timeline tile while "Timeline scene" (45) is; the states
// Auto and Enabled show them. The rows keep their order.
#pragma once

#include "appengine/gui_feature_listener.h"

#include <QSortFilterProxyModel>

class SceneLibraryProxyModel : public QSortFilterProxyModel, public GuiFeatureListener
{
    Q_OBJECT
public:
    // The role of a row's scene type (0 Static, 1 Dynamic, 2 Timeline).
    static constexpr int sceneTypeRole = 257;
    static constexpr int dynamicSceneFeature = 44;
    static constexpr int timelineSceneFeature = 45;

    explicit SceneLibraryProxyModel(GuiFeaturesManager& features, QObject* parent = nullptr);
    ~SceneLibraryProxyModel() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    void featuresChanged() override;
};
