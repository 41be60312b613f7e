// The content of the scene tagging page: the space choice and the scene list on the left, the
// tagging grid on the right. Selecting scenes shows on every tag whether all, some or none of
// them carry it; clicking a tag toggles it for the selected scenes.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

class QComboBox;
class QItemSelection;
class QLabel;
class QListView;
class SceneTaggingHelperEngine;
class SceneTaggingSpaceModel;
class TaggingEditView;
class TovikAppEngine;

class SceneTaggingWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    SceneTaggingWidget(TovikAppEngine& engine, SceneTaggingHelperEngine& helperEngine,
                       QWidget* parent = nullptr);

    QComboBox* spaceChoice() const { return m_spaces; }
    QListView* sceneView() const { return m_sceneView; }
    TaggingEditView* tagsView() const { return m_tagsView; }

protected:
    void retranslate() override;

private:
    void showSpace(std::uint32_t spaceId);
    void onSceneSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void selectApplicationScenes();

    SceneTaggingHelperEngine& m_helperEngine;
    SceneTaggingSpaceModel* m_spaceModel;
    QComboBox* m_spaces;
    QListView* m_sceneView;
    QLabel* m_title;
    TaggingEditView* m_tagsView;
};
