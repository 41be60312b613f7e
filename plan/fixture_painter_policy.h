// The meaning of one fixture gesture: the fixture painter owns one policy at a time and forwards
// the canvas's pointer and drag events to it. The policy previews the result with half-transparent
// fixture drawings under the pointer, decides what a release or drop would do from what lies
// under the pointer, names that action in the painter's title and tip, and pushes the matching
// undo command when the gesture commits.
#pragma once

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QPointF>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class FixtureInstance;
class FixtureModelKey;
class FixtureModelSpec;
struct FixtureInstanceSettings;
class PlanFixture;
class QEvent;
class QGraphicsItem;
class TovikAppEngine;
class TovikPlanScene;
class TovikStateText;

class FixturePainterPolicy
{
public:
    struct PreviewEntry
    {
        std::unique_ptr<PlanFixture> item;
        QPointF offset;
    };

    FixturePainterPolicy(TovikAppEngine& engine, TovikStateText& texts);
    FixturePainterPolicy(const FixturePainterPolicy&) = delete;
    FixturePainterPolicy& operator=(const FixturePainterPolicy&) = delete;
    virtual ~FixturePainterPolicy();

    // Re-decides the pending action from target instance and target space.
    virtual void updateAction() = 0;
    // 0 none, 1 copy, 2 move (the values of Qt::DropAction).
    virtual int pendingDropAction() const = 0;
    virtual void commit(const QPointF& anchor) = 0;
    // Posts the policy's end event.
    virtual void finish() = 0;
    virtual const FixtureModelKey* modelKey() const;
    virtual const std::vector<Archive::ObjectId>* fixtureIds() const;
    virtual bool canPatchTo(std::uint16_t universeKind) const;
    virtual void createPreview() = 0;
    // Posts the policy's start event.
    virtual void activate() = 0;
    virtual void updateTexts();
    // The space whose colour the preview takes; -1 for the target space.
    virtual int previewSpaceId() const;
    // The anchor for the scene point.
    virtual QPointF track(const QPointF& point, Qt::KeyboardModifiers modifiers) = 0;
    virtual bool acceptsTarget(int instanceId) const;
    // Whether the removal of these objects ends the policy.
    virtual bool onFixturesRemoved(const std::vector<Archive::ObjectId>& removed);
    virtual bool onFixtureInstancesRemoved(const std::vector<Archive::ObjectId>& removed);
    // The keys of the removed fixture models.
    virtual bool onFixtureModelsRemoved(const std::vector<FixtureModelKey>& removed);
    // The preview was shown or hidden.
    virtual void setVisible(bool visible);

    // Run right after construction: builds the preview, colours it and posts the start event.
    void start();
    void trackPointer(const QPointF& point, Qt::KeyboardModifiers modifiers);
    void setPreviewVisible(bool visible);
    void setTargetInstance(int instanceId);
    void setTargetSpace(int spaceId);
    void refreshPreviewColours();
    // The origin of the accepted fixture instance under the point, which becomes the target.
    std::optional<QPointF> findTarget(const QPointF& point);
    bool isPreviewItem(const QGraphicsItem* item) const;
    void placePreview(const QPointF& point);
    void setPreviewColour(std::uint32_t colour);

    QPointF anchor() const { return m_anchor; }
    int targetInstanceId() const { return m_targetInstanceId; }
    int targetSpaceId() const { return m_targetSpaceId; }
    const std::vector<PreviewEntry>& previewEntries() const { return m_preview; }

    // Every fixture's model may be patched to the universe kind; true for no fixtures.
    static bool canPatchFixturesTo(const std::vector<Archive::ObjectId>& fixtureIds,
                                   std::uint16_t universeKind);
    static bool modelCanPatchTo(const FixtureModelSpec& model, std::uint16_t universeKind);

protected:
    TovikAppEngine& engine() const { return m_engine; }
    TovikStateText& texts() const { return m_texts; }
    TovikPlanScene* planScene() const;
    PreviewEntry& addPreviewEntry();
    // Posts the event to the user-interface state machine; dropped while it is not running.
    void postStateEvent(QEvent* event) const;
    // Shows the model of the key on the drawing; false when the project holds no such model.
    static bool showModel(PlanFixture& item, const FixtureModelKey& key);
    // Shows the model of the fixture; false when the fixture or its model is gone.
    static bool showFixtureModel(PlanFixture& item, Archive::ObjectId fixtureId);
    // The instance's shape option, shape values and rotation on the drawing.
    static void copyInstanceLook(PlanFixture& item, const FixtureInstance& instance);
    // The model key of the fixture; invalid when it or its model is gone.
    static FixtureModelKey modelKeyOfFixture(Archive::ObjectId fixtureId);
    // The fixture of the instance; -1 for id -1 or an instance that is gone.
    static std::int64_t fixtureOfInstance(int instanceId);
    // Marks the fixture as the object under the mouse.
    void setHoveredFixture(Archive::ObjectId fixtureId) const;
    // The innermost space under the scene point; -1 outside every space or without a canvas.
    int spaceIdAt(const QPointF& point) const;
    // Whether the scene point lies inside the outline of the space's canvas item.
    bool isInSpaceOutline(int spaceId, const QPointF& point) const;
    // Snaps the point, shows the preview only inside the scene rectangle and answers the snapped
    // point (the point itself without a canvas).
    QPointF snapAndShow(const QPointF& point, Qt::KeyboardModifiers modifiers);
    // The anchor in the space's coordinates, each rounded half up.
    QPoint spacePosition(int spaceId, const QPointF& anchor) const;

    bool pushCreateFixture(const FixtureModelKey& key, int spaceId, const QPointF& anchor);
    bool pushChangeType(Archive::ObjectId fixtureId, const FixtureModelKey& key);
    bool pushReassignInstance(Archive::ObjectId instanceId, const FixtureModelKey& key);
    bool pushReassignInstance(Archive::ObjectId instanceId, Archive::ObjectId fixtureId);
    bool pushCopyInstances(const bitvector& instanceIds, int spaceId, const QPointF& offset);
    // Within the instances' own spaces when spaceId is -1, else into that space.
    bool pushMoveInstances(const bitvector& instanceIds, int spaceId, const QPointF& offset);
    bool pushMovePatch(Archive::ObjectId sourceFixtureId, Archive::ObjectId targetFixtureId);
    // A further instance of the fixture with the template's look in the space, at the anchor.
    bool pushCreateInstance(Archive::ObjectId fixtureId, const FixtureInstanceSettings& look,
                            int spaceId, const QPointF& anchor);

private:
    TovikAppEngine& m_engine;
    TovikStateText& m_texts;
    QPointF m_anchor;
    std::vector<PreviewEntry> m_preview;
    int m_targetInstanceId = -1;
    int m_targetSpaceId = -1;
};
