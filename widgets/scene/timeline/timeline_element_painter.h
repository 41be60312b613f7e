// The tool that paints new elements onto the rows of a timeline scene: with "Add preset" checked
// a click on a row places an element of the chosen preset 10 s long (shorter where the next
// element or the timeline's end comes first), a drag to the right places one over the dragged
// span; each placement is one undo step. Without Control held the painter ends after the first
// placement; holding Control keeps it for more, releasing Control then ends it. The timeline
// view drives it and draws its preview; the side panel edits its parameters.
//
// One per application (engine member 86), made after the scene editor and the time cursor.
#pragma once

#include "widgets/scene/timeline/timeline_element_painter_parameters.h"

#include "appengine/timeline_element_painter_access.h"

#include "zelkor_core/containers/bitvector.h"

#include <QObject>

#include <cstdint>

class QAction;
class SceneEditor;
class TimeCursor;
class TovikAppEngine;
class TovikPreferences;
class TovikPresetLibrary;
class TovikStateMachine;

class TimelineElementPainter : public QObject, public TimelineElementPainterAccess
{
    Q_OBJECT
public:
    enum State : std::int32_t { Inactive = 0, Hovering = 1, Placing = 2, Cancelled = 3 };
    // A click places an element this long, unless something ends it earlier.
    static constexpr std::int64_t clickLength = 10000;
    // The shortest span a placement gives an element.
    static constexpr std::int64_t minimumLength = 100;

    TimelineElementPainter(TovikAppEngine& engine, TimeCursor& timeCursor, SceneEditor& sceneEditor,
                           QObject* parent = nullptr);
    ~TimelineElementPainter() override;

    TimelineElementPainterParameters& parameters() { return m_parameters; }
    QAction* addPresetAction() const { return m_addPresetAction; }

    // ---- Read by the timeline view's painting ----
    State state() const { return m_state; }
    bool isActive() const { return m_state != Inactive; }
    std::uint64_t row() const { return m_row; }
    bool placementValid() const { return m_placementValid; }
    std::int64_t previewStart() const { return m_state == Placing ? m_start : m_pointerTime; }
    std::int64_t previewEnd() const { return m_pointerTime; }

    // ---- Driven by the timeline view ----
    void setRow(std::uint64_t rowKey) { m_row = rowKey; }
    bool canPlace() const { return canPlace(m_row); }
    bool canPlace(std::uint64_t rowKey) const;
    void trackPointer(std::int64_t time, double pixelsPerMs);
    void beginPlacing();
    void placeAt(std::int64_t time, double pixelsPerMs);
    void commitPlacement();
    void cancelPlacing();
    void resumeHovering();

    // ---- Engine calls ----
    // Passed on only while hovering or after a cancelled placement.
    void setPresetTemplateId(PresetTemplates::PresetTemplateId id);
    // Project activation, after the preset registry's step: the remembered template again.
    void reloadTemplate();
    // Project deactivation: back to the registry's default template.
    void resetTemplate();
    void onMediaClipsDeleted(const bitvector& clipIds);
    void onScenesRemoved(const bitvector& sceneIds);
    void retranslate();
    void updateIcons();

    // ---- TimelineElementPainterAccess ----
    void forgetScenes(const bitvector& sceneIds) override { onScenesRemoved(sceneIds); }
    void forgetMediaClips(const bitvector& clipIds) override { onMediaClipsDeleted(clipIds); }

signals:
    void activeChanged(bool isActive);
    void presetTemplateIdChanged(unsigned short id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void activate();
    void deactivate();
    void setState(State state);
    void setDeactivateAfterPlacing(bool deactivate);
    std::int64_t snapTime(std::int64_t time, double pixelsPerMs) const;
    void updatePlacement(std::int64_t end);
    void createTimelineElement();
    std::int32_t defaultFadeTime() const;
    void switchToDefaultTemplate();

    TovikAppEngine& m_engine;
    TovikStateMachine& m_stateMachine;
    TimeCursor& m_timeCursor;
    SceneEditor& m_sceneEditor;
    TovikPreferences& m_preferences;
    TovikPresetLibrary& m_presetLibrary;
    TimelineElementPainterParameters m_parameters;
    State m_state = Inactive;
    std::uint64_t m_row = 0;
    std::int64_t m_start = 0;
    std::int64_t m_pointerTime = 0;
    bool m_placementValid = false;
    bool m_deactivateAfterPlacing = false;
    bool m_hasPlaced = false;
    QAction* m_addPresetAction;
};
