#include "widgets/scene/timeline/timeline_element_painter.h"

#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timescale_model.h"

#include "widgets/scene/preset/tovik_preset_template_element_editor.h"
#include "widgets/scene/scene_editor.h"

#include "widgets/theme_icons.h"

#include "commands/create_timeline_elements_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "programming/presets/tovik_preset_library.h"

#include "appengine/style_hooks.h"
#include "appengine/timeline_element_painter_state.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_preferences.h"
#include "appengine/tovik_state_change_event.h"
#include "appengine/tovik_state_machine.h"

#include "operations/timeline_element_record.h"

#include "model/media_clip.h"
#include "model/programming/preset_template_state.h"
#include "model/programming/static_scene.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

namespace {

constexpr std::int32_t scenePresetKind = 100;

} // namespace

using TimeType = TimeCursor::TimeType;

TimelineElementPainter::TimelineElementPainter(TovikAppEngine& engine, TimeCursor& timeCursor,
                                               SceneEditor& sceneEditor, QObject* parent)
    : QObject(parent), m_engine(engine), m_stateMachine(engine.stateMachine()),
      m_timeCursor(timeCursor), m_sceneEditor(sceneEditor), m_preferences(engine.preferences()),
      m_presetLibrary(engine.presetLibrary()), m_parameters(engine.presetLibrary()),
      m_addPresetAction(new QAction(this))
{
    connect(&m_parameters, &TimelineElementPainterParameters::presetTemplateIdChanged, this,
            &TimelineElementPainter::presetTemplateIdChanged);
    m_addPresetAction->setCheckable(true);
    connect(m_addPresetAction, &QAction::toggled, this, [this](bool checked) {
        if (checked)
            m_stateMachine.postEvent(new ActivateTimelineElementPainterEvent);
        else
            m_stateMachine.postEvent(new DeactivateTimelineElementPainterEvent);
    });
    if (TimelineElementPainterState* state = m_stateMachine.timelineElementPainter()) {
        connect(state, &QState::entered, this, &TimelineElementPainter::activate);
        connect(state, &QState::exited, this, &TimelineElementPainter::deactivate);
    }
    retranslate();
}

TimelineElementPainter::~TimelineElementPainter()
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application)
        application->removeEventFilter(this);
}

// ---- Activation ----

void TimelineElementPainter::setState(State state)
{
    const bool wasInactive = m_state == Inactive;
    m_state = state;
    if (wasInactive && state != Inactive)
        emit activeChanged(true);
    else if (!wasInactive && state == Inactive)
        emit activeChanged(false);
}

void TimelineElementPainter::activate()
{
    setDeactivateAfterPlacing(!(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier));
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
    m_sceneEditor.elementEditor().clearSelection();
    setState(Hovering);
}

void TimelineElementPainter::deactivate()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    setState(Inactive);
    m_hasPlaced = false;
    m_timeCursor.clearTime(TimeType::Pointer);
    // Unchecking posts the request that leaves the painter's mode.
    m_addPresetAction->setChecked(false);
    m_parameters.clearRememberedValues();
}

void TimelineElementPainter::setDeactivateAfterPlacing(bool deactivate)
{
    if (deactivate && m_hasPlaced)
        m_stateMachine.postEvent(new DeactivateTimelineElementPainterEvent);
    else
        m_deactivateAfterPlacing = deactivate;
}

bool TimelineElementPainter::eventFilter(QObject* watched, QEvent* event)
{
    // Only the window's copy of a key event, so that one stroke counts once.
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (widget && widget->isWindow() &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Control) {
            if (event->type() == QEvent::KeyRelease)
                setDeactivateAfterPlacing(true);
            else if (!key->isAutoRepeat())
                m_deactivateAfterPlacing = false;
        }
    }
    return QObject::eventFilter(watched, event);
}

// ---- Placing ----

bool TimelineElementPainter::canPlace(std::uint64_t rowKey) const
{
    return m_sceneEditor.elementEditor().getElementEditor().isRowAllowed(
        m_parameters.presetTemplateId(), rowKey);
}

std::int64_t TimelineElementPainter::snapTime(std::int64_t time, double pixelsPerMs) const
{
    const TimelineRowModel& rows = m_sceneEditor.rowModel();
    const std::int64_t t = rows.clampToTimeline(time);
    if (m_sceneEditor.elementEditor().isSnapToPresetsEnabled()) {
        const bool placing = m_state == Placing;
        const std::int64_t candidate = rows.nearestBoundary(t, m_start, placing, !placing);
        const auto [snapped, close] = TimelineRowModel::snapIfClose(t, candidate, pixelsPerMs);
        if (close)
            return snapped;
    }
    return roundToTimeGrid(t, pixelsPerMs);
}

void TimelineElementPainter::updatePlacement(std::int64_t end)
{
    const TimelineRowModel& rows = m_sceneEditor.rowModel();
    m_pointerTime = rows.clampToTimeline(std::max(m_start + minimumLength, end));
    m_placementValid = m_pointerTime != m_start && !rows.isOccupied(m_row, m_start, m_pointerTime);
}

void TimelineElementPainter::trackPointer(std::int64_t time, double pixelsPerMs)
{
    m_pointerTime = snapTime(time, pixelsPerMs);
    if (m_state == Placing)
        updatePlacement(m_pointerTime);
    m_timeCursor.setTime(m_pointerTime, TimeType::Pointer);
}

void TimelineElementPainter::beginPlacing()
{
    m_start = m_pointerTime;
    const State before = m_state;
    setState(Placing);
    if (before == Inactive && m_state != Placing) {
        m_timeCursor.setTime(m_pointerTime, TimeType::Pointer);
        return;
    }
    updatePlacement(m_pointerTime);
    m_timeCursor.setTime(m_pointerTime, TimeType::Pointer);
}

void TimelineElementPainter::placeAt(std::int64_t time, double pixelsPerMs)
{
    if (m_state != Hovering || m_row == 0)
        return;
    setState(Placing);
    // Snapped as while placing; the edge ignored is the previous placement's start.
    m_start = snapTime(time, pixelsPerMs);
    const std::int64_t next = m_sceneEditor.rowModel().nextBoundary(m_row, m_start);
    updatePlacement(std::min(next, m_start + clickLength));
    commitPlacement();
}

void TimelineElementPainter::commitPlacement()
{
    if (m_row != 0 && m_placementValid) {
        createTimelineElement();
        m_hasPlaced = true;
    }
    if (m_hasPlaced && m_deactivateAfterPlacing) {
        deactivate();
        return;
    }
    setState(Hovering);
    m_placementValid = false;
}

void TimelineElementPainter::cancelPlacing()
{
    if (m_state == Placing)
        setState(Cancelled);
    m_placementValid = false;
}

void TimelineElementPainter::resumeHovering()
{
    setState(Hovering);
    m_placementValid = false;
}

void TimelineElementPainter::createTimelineElement()
{
    TimelineEl parameters;
    parameters.linkedRows.insert(FixOrGroupKey::fromValue(m_row));
    parameters.value = m_parameters.presetValue();
    const std::int64_t start = m_state == Placing ? m_start : m_pointerTime;
    const TimelineElementRecord element(parameters, std::int32_t(start),
                                        std::int32_t(m_pointerTime), defaultFadeTime(), 0);
    TovikTimelineRowModel& rows = m_sceneEditor.rowModel();
    const std::int32_t timeline = rows.getTimelineId();
    TovikUndoManager* undo = engineUndoManager(m_engine);
    if (timeline == -1 || !undo)
        return;
    auto command =
        std::make_unique<CreateTimelineElementsCommand>(Archive::ObjectId(timeline), element);
    command->setListener(&rows);
    undo->push(command);
}

std::int32_t TimelineElementPainter::defaultFadeTime() const
{
    const PresetParameterValue& value = m_parameters.presetValue();
    if (value.type() == scenePresetKind) {
        const auto scene =
            Archive::ConstObjectPtr<StaticScene>::find(Archive::ObjectId(value.staticSceneId()));
        // The look keeps hundredths of a second.
        if (scene)
            return std::int32_t(scene->look().fadeTime) * 10;
    }
    return m_preferences.value(TovikPreferences::DefaultFadeTime).toInt();
}

// ---- The chosen template ----

void TimelineElementPainter::setPresetTemplateId(PresetTemplates::PresetTemplateId id)
{
    if (m_state == Hovering || m_state == Cancelled)
        m_parameters.setPresetTemplateId(id);
}

void TimelineElementPainter::reloadTemplate()
{
    m_parameters.setPresetTemplateId(m_presetLibrary.indexOfTemplate(m_parameters.templateUuid()));
}

void TimelineElementPainter::resetTemplate()
{
    m_parameters.setTemplateUuid(m_presetLibrary.defaultPresetTemplateUuid());
}

void TimelineElementPainter::switchToDefaultTemplate()
{
    m_parameters.setPresetTemplateId(
        m_presetLibrary.indexOfTemplate(m_presetLibrary.defaultPresetTemplateUuid()));
}

void TimelineElementPainter::onMediaClipsDeleted(const bitvector& clipIds)
{
    for (auto id = clipIds.find_first(); id != bitvector::npos; id = clipIds.find_next(id)) {
        const auto clip = Archive::ConstObjectPtr<MediaClip>::find(Archive::ObjectId(id));
        if (clip && clip->resourceId() == m_parameters.templateUuid()) {
            switchToDefaultTemplate();
            return;
        }
    }
}

void TimelineElementPainter::onScenesRemoved(const bitvector& sceneIds)
{
    for (auto id = sceneIds.find_first(); id != bitvector::npos; id = sceneIds.find_next(id)) {
        if (presetUuidFromNumber(std::uint32_t(id)) == m_parameters.templateUuid()) {
            switchToDefaultTemplate();
            return;
        }
    }
}

// ---- Texts and icons ----

void TimelineElementPainter::retranslate()
{
    StyleHooks::setActionText(m_addPresetAction, tr("Add preset"),
                              tr("Select and modify new preset to place on the timeline"));
    StyleHooks::setActionText(m_parameters.resetAction(), tr("Reset"),
                              tr("Reset this preset to default settings"));
    StyleHooks::setActionText(m_parameters.randomiseAction(), tr("Randomise"),
                              tr("Generate random settings for this preset"));
}

void TimelineElementPainter::updateIcons()
{
    m_addPresetAction->setIcon(
        createThemeIcon(u"add", {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                                 ThemeIconVariant{QIcon::Normal, QIcon::On}}));
    m_parameters.resetAction()->setIcon(
        createThemeIcon(u"reset", {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                                   ThemeIconVariant{QIcon::Disabled, QIcon::Off}}));
    m_parameters.randomiseAction()->setIcon(
        createThemeIcon(u"randomise", {ThemeIconVariant{QIcon::Normal, QIcon::Off},
                                       ThemeIconVariant{QIcon::Disabled, QIcon::Off}}));
}
