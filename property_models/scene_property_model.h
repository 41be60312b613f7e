// The property model behind the scene context panel and the scene editor's properties panel:
// it shows the scene open in the scene editor, else the selected scenes, as eleven properties
// (kind, name, number, space, position, fade time, length, visible, recordable, canvas size),
// turns each edit into one undo command and owns the scene actions (delete, edit, crop a
// timeline to its content) beside the shared "Tag Scenes..." action. While the off scene is
// shown nothing is editable. Engine member 80 owns the one instance and drives it from the
// selection, the scenes, static scenes and timelines arrays and the editor's current scene.
// Main thread only.
#pragma once

#include "property_models/scene_selection_summary.h"

#include "appengine/gui_feature_listener.h"

#include "zelkor_widgets/abstract_property_model.h"

#include "model/programming/scene.h"

#include "zelkor_core/containers/bitvector.h"

#include <QSize>

#include <array>
#include <chrono>
#include <memory>
#include <optional>

class IdChangeSet;
class QAction;
class TovikAppEngine;

Q_DECLARE_METATYPE(Scene::Type)

class ScenePropertyModel : public AbstractPropertyModel, public GuiFeatureListener
{
    Q_OBJECT
public:
    enum Property {
        Kind = 0,
        Name = 1,
        Number = 2,
        Space = 3,
        X = 4,
        Y = 5,
        FadeTime = 6,
        Length = 7,
        Visible = 8,
        Recordable = 9,
        CanvasSize = 10
    };
    enum Action { Delete = 0, Edit = 1, TagScenes = 2, CropToContent = 3 };

    static constexpr std::size_t sceneCapacity = 500;

    explicit ScenePropertyModel(TovikAppEngine& engine, QObject* parent = nullptr);
    ~ScenePropertyModel() override;

    QVariant value(int propertyId) const override;
    Flags flags(int propertyId) const override;
    bool setValue(int propertyId, const QVariant& value) override;
    bool offsetValue(int propertyId, const QVariant& delta) override;
    QAction* action(int actionId) const override;
    std::vector<int> propertyIds() const override;
    void retranslate() override;

    virtual void updateActions();
    void setIcons();
    // Reads the project canvas's size; the engine runs it at every activation.
    void updateCanvasSize();
    // Follows the scene editor's current scene; the engine calls it once the editor exists.
    void followSceneEditor();

    // The engine's hooks.
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);
    void onScenesChanged();
    void onStaticScenesChanged();
    void onTimelinesChanged();

    // Each returns the push result, or false when it refuses.
    bool setName(const QString& name);
    bool setNumber(unsigned int number);
    bool setX(double x);
    bool setY(double y);
    bool offsetX(double distance);
    bool offsetY(double distance);
    bool setFadeTime(std::chrono::milliseconds time);
    bool setLength(std::chrono::milliseconds length);
    bool setVisible(bool visible);
    bool setRecordable(bool recordable);

    const SceneSelectionSummary& summary() const { return m_summary; }
    const bitvector& shownScenes() const { return m_shown; }

public slots:
    void refresh();

protected:
    void featuresChanged() override { updateActions(); }

private:
    template <class Command> bool push(std::unique_ptr<Command> command);
    const bitvector& selection() const;
    // The editor's current scene when it has one open (kind not 255).
    std::optional<Archive::ObjectId> editedScene() const;
    bool onlyTimelineScenes() const;
    bool shouldRefresh() const;
    void summarise();
    void storeSummary(const SceneSelectionSummary& fresh);
    void deleteScenes();
    void editScene();
    void cropToContent();

    TovikAppEngine& m_engine;
    SceneSelectionSummary m_summary;
    bitvector m_shown;
    bitvector m_staticContents;
    bitvector m_dynamicContents;
    bitvector m_timelineContents;
    QSize m_canvasSize{-1, -1};
    bool m_followsEditor = false;
    // The owned actions 0, 1 and 3; 2 is fetched from its owner at each call.
    std::array<QAction*, 4> m_actions{};
};
