#include "widgets/scene/timeline/tovik_timeline_el_editor.h"

#include "widgets/scene/preset/tovik_preset_template_element_editor.h"

#include "widgets/theme_icons.h"

#include "editor/function_value.h"

#include "property_models/timeline_element_time_model.h"

#include "commands/delete_timeline_el_command.h"
#include "commands/modify_timeline_el_command.h"
#include "commands/move_timeline_el_command.h"
#include "commands/set_timeline_el_end_time_command.h"
#include "commands/set_timeline_el_fade_or_release_time_command.h"
#include "commands/set_timeline_el_start_time_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"

#include "zelkor_core/zelkor_state.h"

#include "model/group.h"
#include "model/programming/timeline_el.h"

#include "archive/const_object_ptr.h"

#include <QAbstractState>
#include <QAction>
#include <QKeySequence>

TovikTimelineElEditor::TovikTimelineElEditor(TovikAppEngine* engine, TimelineRowModel* rowModel,
                                             QObject* parent)
    : TimelineElEditor(rowModel, parent), m_engine(engine),
      m_timeModel(std::make_unique<TimelineElementTimeModel>(this)),
      m_elementEditor(std::make_unique<TovikPresetTemplateElementEditor>(
          engine ? &engine->presetLibrary() : nullptr, this)),
      m_startKey(takeEditKey()), m_endKey(takeEditKey()), m_lengthKey(takeEditKey()),
      m_fadeKey(takeEditKey()), m_releaseKey(takeEditKey()), m_moveKey(takeEditKey()),
      m_snapAction(new QAction(this)), m_deleteAction(new QAction(this))
{
    m_snapAction->setCheckable(true);
    m_snapAction->setChecked(true);
    m_deleteAction->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_deleteAction->setEnabled(false);
    connect(m_deleteAction, &QAction::triggered, this, [this] { deleteSelection(); });
    if (engine)
        if (QAbstractState* editScene = engine->stateMachine().editScene())
            connect(editScene, &QAbstractState::exited, this,
                    [this] { m_elementEditor->clearRememberedValues(); });
    connect(rowModel, &TimelineRowModel::elementsChanged, this, [this](const bitvector& ids) {
        m_timeModel->refresh();
        m_elementEditor->onElementsChanged(ids);
    });
    connect(rowModel, qOverload<const bitvector&>(&TimelineRowModel::elementsDeleted), this,
            [this](const bitvector& ids) { deselect(ids); });
    m_mergeTimer.setSingleShot(true);
    m_mergeTimer.setInterval(mergeWindowMs);
    connect(&m_mergeTimer, &QTimer::timeout, this, [this] { startNewStep(); });
    retranslate();
}

TovikTimelineElEditor::~TovikTimelineElEditor()
{
    m_elementEditor.reset();
    m_timeModel.reset();
}

void TovikTimelineElEditor::retranslate()
{
    StyleHooks::setActionText(m_snapAction, tr("Snap to presets"),
                              tr("Snap to existing presets on the timeline"));
    StyleHooks::setActionText(m_deleteAction, tr("Delete"),
                              tr("Delete the selected presets from the timeline"));
    StyleHooks::setActionText(m_elementEditor->resetAction(), tr("Reset"),
                              tr("Reset this preset to default settings"));
    StyleHooks::setActionText(m_elementEditor->randomiseAction(), tr("Randomise"),
                              tr("Generate random settings for this preset"));
}

void TovikTimelineElEditor::updateIcons()
{
    m_snapAction->setIcon(createThemeIcon(u"snap", {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                                                    ThemeIconVariant{QIcon::Normal, QIcon::On}}));
    m_deleteAction->setIcon(
        createThemeIcon(u"delete", {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                                    ThemeIconVariant{QIcon::Disabled, QIcon::Off}}));
    m_elementEditor->resetAction()->setIcon(
        createThemeIcon(u"reset", {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                                   ThemeIconVariant{QIcon::Disabled, QIcon::Off}}));
    m_elementEditor->randomiseAction()->setIcon(
        createThemeIcon(u"randomise", {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                                       ThemeIconVariant{QIcon::Disabled, QIcon::Off}}));
}

void TovikTimelineElEditor::startNewStep()
{
    m_hasLastEditKey = false;
    ++m_mergeNumber;
}

void TovikTimelineElEditor::noteEdit(int editKey)
{
    if (editKey == -1) {
        startNewStep();
    } else if (!m_hasLastEditKey || editKey != m_lastEditKey) {
        m_lastEditKey = editKey;
        m_hasLastEditKey = true;
        ++m_mergeNumber;
    }
    m_mergeTimer.start();
}

void TovikTimelineElEditor::onTimelineChanged()
{
    m_elementEditor->updateActionVisibility();
}

void TovikTimelineElEditor::onSelectionChanged()
{
    m_elementEditor->reload();
    m_timeModel->refresh();
    startNewStep();
    m_deleteAction->setEnabled(selection().any());
}

bool TovikTimelineElEditor::isSnapToPresetsEnabled() const
{
    return m_snapAction->isChecked();
}

bool TovikTimelineElEditor::push(std::unique_ptr<TimelineElCommand> command)
{
    TovikUndoManager* undo = m_engine ? engineUndoManager(*m_engine) : nullptr;
    if (!undo)
        return false;
    command->setListener(rowModel());
    return undo->push(command);
}

bool TovikTimelineElEditor::pushTimes(TimeKind kind, const Times& times, int editKey)
{
    const std::int32_t timeline = getTimelineId();
    if (timeline == -1 || times.empty())
        return false;
    noteEdit(editKey);
    const auto id = Archive::ObjectId(timeline);
    switch (kind) {
    case TimeKind::Start:
        return push(std::make_unique<SetTimelineElStartTimeCommand>(id, times, m_mergeNumber));
    case TimeKind::End:
        return push(std::make_unique<SetTimelineElEndTimeCommand>(id, times, m_mergeNumber));
    case TimeKind::Fade:
    case TimeKind::Release:
        return push(std::make_unique<SetTimelineElFadeOrReleaseTimeCommand>(
            id, times, kind == TimeKind::Fade, m_mergeNumber));
    }
    return false;
}

TovikTimelineElEditor::Times
TovikTimelineElEditor::changedTimes(const std::function<std::int64_t(std::uint32_t)>& current,
                                    const std::function<std::int64_t(std::uint32_t)>& wanted) const
{
    Times times;
    for (const std::uint32_t id : selectedIds())
        if (current(id) != wanted(id))
            times.emplace(id, std::int32_t(wanted(id)));
    return times;
}

TovikTimelineElEditor::Times
TovikTimelineElEditor::changedTimes(const std::vector<TimelineElSpan>& spans, bool ends) const
{
    Times times;
    for (const TimelineElSpan& span : spans) {
        const std::int64_t now = ends ? getEndTime(span.elementId) : getStartTime(span.elementId);
        const std::int64_t wanted = ends ? span.end : span.start;
        if (wanted != now)
            times.emplace(span.elementId, std::int32_t(wanted));
    }
    return times;
}

bool TovikTimelineElEditor::setStartTime(int time)
{
    if (getTimelineId() == -1 || time < 0)
        return false;
    for (const std::uint32_t id : selectedIds())
        if (getEndTime(id) <= time)
            return false;
    const auto start = [this](std::uint32_t id) { return getStartTime(id); };
    return pushTimes(TimeKind::Start,
                     changedTimes(start, [time](std::uint32_t) { return std::int64_t(time); }),
                     m_startKey);
}

bool TovikTimelineElEditor::setEndTime(int time)
{
    if (getTimelineId() == -1)
        return false;
    for (const std::uint32_t id : selectedIds())
        if (time <= getStartTime(id))
            return false;
    const auto end = [this](std::uint32_t id) { return getEndTime(id); };
    return pushTimes(TimeKind::End,
                     changedTimes(end, [time](std::uint32_t) { return std::int64_t(time); }),
                     m_endKey);
}

bool TovikTimelineElEditor::setLength(int length)
{
    if (getTimelineId() == -1 || length <= 0)
        return false;
    const auto end = [this](std::uint32_t id) { return getEndTime(id); };
    const auto wanted = [this, length](std::uint32_t id) { return getStartTime(id) + length; };
    return pushTimes(TimeKind::End, changedTimes(end, wanted), m_lengthKey);
}

bool TovikTimelineElEditor::setFadeTime(int time)
{
    return setFadeOrRelease(TimeKind::Fade, time);
}

bool TovikTimelineElEditor::setReleaseTime(int time)
{
    return setFadeOrRelease(TimeKind::Release, time);
}

bool TovikTimelineElEditor::setFadeOrRelease(TimeKind kind, int time)
{
    if (getTimelineId() == -1)
        return false;
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(std::uint32_t(getTimelineId()));
    const auto current = [&timeline, kind](std::uint32_t id) {
        return std::int64_t(kind == TimeKind::Fade ? timeline->getElementFadeIn(id)
                                                   : timeline->getElementRelease(id));
    };
    return pushTimes(kind,
                     changedTimes(current, [time](std::uint32_t) { return std::int64_t(time); }),
                     kind == TimeKind::Fade ? m_fadeKey : m_releaseKey);
}

bool TovikTimelineElEditor::commitMove(const std::vector<TimelineElSpan>& spans)
{
    const std::int32_t timeline = getTimelineId();
    const Times times = changedTimes(spans, false);
    if (timeline == -1 || times.empty())
        return false;
    noteEdit(m_moveKey);
    return push(
        std::make_unique<MoveTimelineElCommand>(Archive::ObjectId(timeline), times, m_mergeNumber));
}

bool TovikTimelineElEditor::commitStartTimes(const std::vector<TimelineElSpan>& spans)
{
    return pushTimes(TimeKind::Start, changedTimes(spans, false), m_startKey);
}

bool TovikTimelineElEditor::commitEndTimes(const std::vector<TimelineElSpan>& spans)
{
    return pushTimes(TimeKind::End, changedTimes(spans, true), m_endKey);
}

void TovikTimelineElEditor::modifyElements(const QString& text, Modifier modifier, int editKey)
{
    const std::int32_t timeline = getTimelineId();
    if (timeline == -1)
        return;
    ModifyTimelineElCommand::Values values;
    for (const std::uint32_t id : selectedIds()) {
        TimelineEl copy = getElement(id);
        modifier(id, copy);
        if (copy != getElement(id))
            values.emplace(id, copy);
    }
    noteEdit(editKey);
    if (!values.empty())
        push(std::make_unique<ModifyTimelineElCommand>(Archive::ObjectId(timeline), values, text,
                                                       m_mergeNumber));
}

void TovikTimelineElEditor::deleteSelection()
{
    const std::int32_t timeline = getTimelineId();
    const std::vector<std::uint32_t> ids = selectedIds();
    if (timeline == -1 || ids.empty())
        return;
    push(std::make_unique<DeleteTimelineElCommand>(
        Archive::ObjectId(timeline), std::set<std::uint32_t>(ids.begin(), ids.end())));
}

std::vector<TimelineElementEditorAccess::ElementTiming>
TovikTimelineElEditor::selectedElements() const
{
    std::vector<ElementTiming> timings;
    const std::int32_t timelineId = getTimelineId();
    const auto timeline = timelineId == -1
                              ? Archive::ConstObjectPtr<Timeline>()
                              : Archive::ConstObjectPtr<Timeline>::find(std::uint32_t(timelineId));
    if (!timeline)
        return timings;
    for (const std::uint32_t id : selectedIds()) {
        if (!timeline->elementExists(id))
            continue;
        const TimelineEl& element = timeline->getElement(id);
        const Timeline::Span span = timeline->getElementSpan(id);
        ElementTiming timing;
        timing.start = span.first;
        timing.end = span.second;
        timing.fadeTime = timeline->getElementFadeIn(id);
        timing.releaseTime = timeline->getElementRelease(id);
        timing.skewType = SkewType(element.skewType);
        timing.skewDirection = SkewDirection(element.skewDirection);
        timings.push_back(timing);
    }
    return timings;
}

std::pair<int, std::int32_t> TovikTimelineElEditor::getSelectionSpace() const
{
    TriState<std::int32_t> spaces;
    for (const std::uint32_t id : selectedIds()) {
        const TimelineEl& element = getElement(id);
        std::int32_t space = -1;
        if (element.linkedRows.size() == 1) {
            const FixOrGroupKey& row = *element.linkedRows.begin();
            const std::uint64_t key = row.value();
            const auto objectId = std::uint32_t(((key >> 8) & 0xFF) << 8 | ((key >> 16) & 0xFF));
            if (row.kind() == TimelineRowModel::spaceRowKind) {
                space = std::int32_t(objectId);
            } else if (row.kind() == TimelineRowModel::groupRowKind) {
                const auto group = Archive::ConstObjectPtr<Group>::find(objectId);
                space = group && group->isSpaceGroup() ? std::int32_t(group->getSpaceId()) : -1;
            }
        }
        spaces.take(space);
        if (spaces.state == 1)
            break;
    }
    return {spaces.state, spaces.state == 0 ? -1 : spaces.value};
}
