// The application's timeline element editor: every drag, typed time, modification and deletion
// of the selected elements becomes one undo command on the engine's undo manager, reported back
// to the row model. Edits of one kind to one selection within 3 seconds merge into one step.
// It owns the property model of the selection's times and the "Snap to presets" and "Delete"
// actions of the timeline views.
#pragma once

#include "widgets/scene/timeline/timeline_el_editor.h"

#include "property_models/timeline_element_editor_access.h"

#include <QTimer>

#include <map>
#include <memory>

class QAction;
class TimelineElCommand;
class TimelineElementTimeModel;
class TovikPresetTemplateElementEditor;
class TovikAppEngine;

class TovikTimelineElEditor : public TimelineElEditor, public TimelineElementEditorAccess
{
    Q_OBJECT
public:
    static constexpr int mergeWindowMs = 3000;

    TovikTimelineElEditor(TovikAppEngine* engine, TimelineRowModel* rowModel,
                          QObject* parent = nullptr);
    ~TovikTimelineElEditor() override;

    TimelineElementTimeModel& getTimeModel() { return *m_timeModel; }
    TovikPresetTemplateElementEditor& getElementEditor() { return *m_elementEditor; }
    QAction* snapAction() const { return m_snapAction; }
    QAction* deleteAction() const { return m_deleteAction; }
    void retranslate();
    void updateIcons();
    // (0 nothing selected, 1 the elements' spaces differ, 2 they agree; the space id).
    std::pair<int, std::int32_t> getSelectionSpace() const;
    int mergeNumber() const { return m_mergeNumber; }

    // ---- Edits ----
    bool isSnapToPresetsEnabled() const override;
    void modifyElements(const QString& text, Modifier modifier, int editKey) override;
    // Typed times that would put a start below 0 or an end at or before its start are refused.
    bool setStartTime(int time) override;
    bool setEndTime(int time) override;
    bool setLength(int length) override;
    bool setFadeTime(int time) override;
    bool setReleaseTime(int time) override;

    // ---- TimelineElementEditorAccess ----
    std::vector<ElementTiming> selectedElements() const override;

protected:
    void onTimelineChanged() override;
    void onSelectionChanged() override;
    bool commitMove(const std::vector<TimelineElSpan>& spans) override;
    bool commitStartTimes(const std::vector<TimelineElSpan>& spans) override;
    bool commitEndTimes(const std::vector<TimelineElSpan>& spans) override;

private:
    using Times = std::map<std::uint32_t, std::int32_t>;
    enum class TimeKind { Start, End, Fade, Release };

    void noteEdit(int editKey);
    void startNewStep();
    // Pushes the command with the row model as its listener; false when refused or no timeline.
    bool push(std::unique_ptr<TimelineElCommand> command);
    bool pushTimes(TimeKind kind, const Times& times, int editKey);
    bool setFadeOrRelease(TimeKind kind, int time);
    // Element id to the wanted time, for the elements whose time differs.
    Times changedTimes(const std::function<std::int64_t(std::uint32_t)>& current,
                       const std::function<std::int64_t(std::uint32_t)>& wanted) const;
    Times changedTimes(const std::vector<TimelineElSpan>& spans, bool ends) const;
    void deleteSelection();

    TovikAppEngine* m_engine;
    std::unique_ptr<TimelineElementTimeModel> m_timeModel;
    std::unique_ptr<TovikPresetTemplateElementEditor> m_elementEditor;
    int m_mergeNumber = 0;
    bool m_hasLastEditKey = false;
    int m_lastEditKey = 0;
    QTimer m_mergeTimer;
    const int m_startKey;
    const int m_endKey;
    const int m_lengthKey;
    const int m_fadeKey;
    const int m_releaseKey;
    const int m_moveKey;
    QAction* m_snapAction;
    QAction* m_deleteAction;
};
