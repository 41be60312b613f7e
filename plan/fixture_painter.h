// The one object through which fixtures are placed by pointer gestures (engine member 32). Each
// gesture starts a policy that decides what it means, previews it and pushes the undo command;
// the painter owns the active policy, runs the drag that carries the gesture, forwards the
// canvas's pointer and drag events to the policy and ends it when the gesture is over, when the
// painter state is left or when the objects it works on are deleted.
#pragma once

#include "plan/canvas_tools.h"

#include "widgets/fixture_painter_access.h"
#include "widgets/util/timed_drag.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_state_text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class FixturePainterPolicy;
class QDrag;
class QMimeData;

class FixturePainter : public FixturePainterAccess,
                       public EngineService,
                       public FixturePainterCanvasTool
{
    Q_OBJECT
public:
    // Runs a drag to its end; the default is QDrag::exec.
    using DragRunner =
        std::function<Qt::DropAction(QDrag& drag, Qt::DropActions actions, Qt::DropAction)>;

    explicit FixturePainter(TovikAppEngine& engine);
    ~FixturePainter() override;

    void startFromLibrary(const FixtureModelKey& key, bool dragging = false);
    void startDragFromLibrary(const FixtureModelKey& key, QObject* dragSource);
    // Nothing when the fixture does not exist.
    void startFromPatch(Archive::ObjectId fixtureId);
    void startDragFromPatch(Archive::ObjectId fixtureId, QObject* dragSource) override;
    // Nothing when the patch model holds no such record.
    void startDragFromPatchRecords(std::uint32_t recordId, int grabOffset, QObject* dragSource);
    void startFromBrowser();
    // Nothing unless a fixture is selected.
    void startDragFromBrowser(QObject* dragSource) override;
    void startFromCanvas(const QPointF& pressPoint);
    // Nothing unless a fixture instance is selected.
    void startDragFromCanvas(const QPointF& pressPoint, QObject* dragSource);
    // Nothing when the instance does not exist.
    void startClone(Archive::ObjectId instanceId);

    void trackPointer(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void commit();
    int pendingDropAction() const;
    std::optional<QPointF> anchor() const;
    void setPreviewVisible(bool visible);
    bool isPreviewItem(const QGraphicsItem* item) const;
    const FixtureModelKey* modelKey() const;
    const std::vector<Archive::ObjectId>* fixtureIds() const;
    bool canPatchTo(std::uint16_t universeKind) const;
    void updateTexts();
    void onFixturesRemoved(const std::vector<Archive::ObjectId>& removed);
    void onFixtureInstancesRemoved(const std::vector<Archive::ObjectId>& removed);
    void onFixtureModelsRemoved(const std::vector<FixtureModelKey>& removed);
    void finish();
    void onStateExited();

    FixturePainterPolicy* policy() const { return m_policy.get(); }
    const TovikStateText& texts() const { return m_texts; }

    // Tests replace the plain drags' runner and the library drag's hooks.
    void setDragRunner(DragRunner runner);
    void setTimedDragHooks(const TimedDragHooks& hooks);

    // FixturePainterAccess
    FixtureModelKey currentModelKey() const override;
    void paintModel(const FixtureModelKey& key, bool asDrag) override;
    void dragModel(const FixtureModelKey& key, QObject* dragSource) override;
    void cloneInstance(Archive::ObjectId instanceId) override;
    void stopPainting() override;
    bool hasPolicy() const override { return m_policy != nullptr; }
    bool hasLibraryFixtureType() const override { return modelKey() != nullptr; }
    bool hasMovedFixtures() const override;

    // FixturePainterCanvasTool
    void movePreview(const QPointF& point, Qt::KeyboardModifiers modifiers) override;
    bool pendingPlacement(QPointF& point) const override;
    int placementAnswer() const override;
    void commitPendingPlacement() override;
    void showPreview(bool shown) override;
    void moveDrag(const QPointF& point, QObject* source) override;

    // EngineService
    void onArrayChange(int watchRow, const EngineArrayChange& change) override;
    void retranslate() override;
    QObject* object() override { return this; }

private:
    void startPolicy(std::unique_ptr<FixturePainterPolicy> policy);
    void endPolicy();
    // Runs the drag of the started policy, then ends that policy however the drag ended.
    void runPolicyDrag(QMimeData* data, QObject* dragSource, Qt::DropActions actions,
                       Qt::DropAction defaultAction);
    // Shows the texts in the painter state's tool bar and follows the state's exit, once.
    void attachToState();

    TovikAppEngine& m_engine;
    std::unique_ptr<FixturePainterPolicy> m_policy;
    TovikStateText m_texts;
    DragRunner m_dragRunner;
    TimedDragHooks m_timedDragHooks;
    bool m_attached = false;
    // Counts the policies started, so that a drag ends only the policy it started with.
    std::uint64_t m_starts = 0;
};
