#include "property_models/scene_property_model.h"

#include "property_models/property_value_reading.h"

#include "commands/delete_scene_command.h"
#include "commands/offset_scene_position_command.h"
#include "commands/operations/scene_operations.h"
#include "commands/set_property_command.h"
#include "commands/set_scene_fade_time_command.h"
#include "commands/set_scene_number_command.h"
#include "commands/set_scene_position_command.h"
#include "commands/set_timeline_length_command.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "plan/scene_editing.h"

#include "widgets/theme_icons.h"

#include "appengine/engine_service.h"
#include "appengine/helper_launch_action_access.h"
#include "appengine/scene_editor_access.h"
#include "appengine/selection_engine_services.h"
#include "appengine/style_hooks.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"

#include "model/layout.h"
#include "model/object_display_names.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"

#include "zelkor_core/app/id_change_set.h"

#include "archive/const_object_ptr.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

using namespace PropertyValueReading;

namespace {

constexpr Archive::ArrayId sceneSelectionArray = 48;
constexpr std::uint32_t sceneCanvasLayoutId = 0;
// The GUI feature that switches tagging on and off.
constexpr int sceneTagsFeature = 42;
// The scene tagging helper for scenes among the helper launch actions.
constexpr int tagScenesLaunchAction = 9;

using SceneNameCommand = SetPropertyCommand<Scene, QString, const QString&>;
using SceneVisibleCommand = SetPropertyCommand<Scene, bool, bool>;
using SceneRecordableCommand = SetPropertyCommand<StaticScene, bool, bool>;

QString sceneModelText(const char* text)
{
    return QCoreApplication::translate("ScenePropertyModel", text);
}

// A look's fade time is kept in hundredths of a second.
std::chrono::milliseconds lookFadeTime(Archive::ObjectId staticSceneId, bool& found)
{
    const auto content = Archive::ConstObjectPtr<StaticScene>::find(staticSceneId);
    found = bool(content);
    return content ? std::chrono::milliseconds(std::int64_t(content->look().getFadeTime()) * 10)
                   : std::chrono::milliseconds(0);
}

void registerSceneValueTypes()
{
    static const bool registered = [] {
        qRegisterMetaType<Scene::Type>("Scene::Type");
        QMetaType::registerConverter<Scene::Type, int>([](Scene::Type type) { return int(type); });
        return true;
    }();
    Q_UNUSED(registered)
}

} // namespace

ScenePropertyModel::ScenePropertyModel(TovikAppEngine& engine, QObject* parent)
    : AbstractPropertyModel(parent), GuiFeatureListener(engine.guiFeaturesManager()),
      m_engine(engine), m_shown(sceneCapacity), m_staticContents(sceneCapacity),
      m_dynamicContents(sceneCapacity), m_timelineContents(sceneCapacity)
{
    registerSceneValueTypes();
    for (int id : {int(Delete), int(Edit), int(CropToContent)}) {
        auto* action = new QAction(this);
        action->setEnabled(false);
        m_actions[std::size_t(id)] = action;
    }
    m_actions[Delete]->setShortcuts(
        {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_actions[CropToContent]->setVisible(false);
    connect(m_actions[Delete], &QAction::triggered, this, [this] { deleteScenes(); });
    connect(m_actions[Edit], &QAction::triggered, this, [this] { editScene(); });
    connect(m_actions[CropToContent], &QAction::triggered, this, [this] { cropToContent(); });
    retranslate();
    setFeatureWatched(sceneTagsFeature, true);
    followSceneEditor();
}

ScenePropertyModel::~ScenePropertyModel() = default;

void ScenePropertyModel::followSceneEditor()
{
    if (m_followsEditor)
        return;
    QObject* object = SceneEditing::editorObject(m_engine);
    if (!object)
        return;
    m_followsEditor = true;
    SceneEditing::connectCurrentSceneChanged(object, this, "refresh()");
}

// ---- The engine's hooks ----

const bitvector& ScenePropertyModel::selection() const
{
    static const bitvector none(sceneCapacity);
    const TovikSelectionManager* manager = engineSelectionManager(m_engine);
    return manager ? manager->selection(sceneSelectionArray) : none;
}

std::optional<Archive::ObjectId> ScenePropertyModel::editedScene() const
{
    const SceneEditorAccess* editor = SceneEditorAccess::of(m_engine);
    const int id = editor ? editor->currentSceneId() : -1;
    if (id < 0)
        return std::nullopt;
    const auto scene = Archive::ConstObjectPtr<Scene>::find(Archive::ObjectId(id));
    if (!scene || scene->type() == Scene::None)
        return std::nullopt;
    return Archive::ObjectId(id);
}

bool ScenePropertyModel::shouldRefresh() const
{
    return selection().any() || editedScene().has_value();
}

void ScenePropertyModel::onSelectionChanged(const IdChangeSet& deselected,
                                            const IdChangeSet& selected)
{
    if (deselected.contains(sceneSelectionArray) || selected.contains(sceneSelectionArray))
        refresh();
}

void ScenePropertyModel::onScenesChanged()
{
    if (shouldRefresh())
        refresh();
}

void ScenePropertyModel::onStaticScenesChanged()
{
    if (shouldRefresh())
        refresh();
}

void ScenePropertyModel::onTimelinesChanged()
{
    if (shouldRefresh())
        refresh();
}

void ScenePropertyModel::updateCanvasSize()
{
    const auto layout = Archive::ConstObjectPtr<Layout>::find(sceneCanvasLayoutId);
    if (!layout || layout->getSize() == m_canvasSize)
        return;
    m_canvasSize = layout->getSize();
    emitValueChanged(CanvasSize);
}

// ---- The summary ----

void ScenePropertyModel::refresh()
{
    followSceneEditor();
    summarise();
    updateActions();
}

void ScenePropertyModel::summarise()
{
    if (const auto edited = editedScene()) {
        m_shown.reset();
        m_shown.set(*edited);
    } else {
        m_shown = selection();
        m_shown.resize(sceneCapacity);
    }
    const bitvector oldStatic = m_staticContents;
    const bitvector oldDynamic = m_dynamicContents;
    const bitvector oldTimeline = m_timelineContents;
    m_staticContents.reset();
    m_dynamicContents.reset();
    m_timelineContents.reset();

    SceneSelectionSummary fresh;
    for (const std::size_t bit : Zelkor::setBitIds(m_shown)) {
        const auto id = Archive::ObjectId(bit);
        const auto scene = Archive::ConstObjectPtr<Scene>::find(id);
        if (!scene)
            continue;
        const std::uint8_t kind = scene->type();
        fresh.kind.add(kind);
        bool defaulted = false;
        fresh.name.add(sceneDisplayName(id, false, &defaulted));
        fresh.defaultName.add(defaulted);
        if (kind != Scene::Off)
            fresh.number.add(scene->userObjectId().number());
        fresh.visible.add(scene->isVisible());
        fresh.space.add(scene->location().spaceId);
        fresh.x.add(scene->location().position.x());
        fresh.y.add(scene->location().position.y());
        const std::uint32_t content = scene->content();
        const bool inRange = content < sceneCapacity;
        switch (kind) {
        case Scene::Static:
        case Scene::Off: {
            if (kind == Scene::Off)
                fresh.hasOffScene = true;
            else if (inRange)
                m_staticContents.set(content);
            bool found = false;
            const std::chrono::milliseconds fade = lookFadeTime(content, found);
            if (found) {
                fresh.fadeTime.add(fade);
                if (kind == Scene::Static)
                    fresh.recordable.add(
                        Archive::ConstObjectPtr<StaticScene>::find(content)->isRecordable());
            }
            break;
        }
        case Scene::Dynamic:
            if (inRange)
                m_dynamicContents.set(content);
            if (const auto timeline = Archive::ConstObjectPtr<Timeline>::find(content))
                fresh.fadeTime.add(
                    std::chrono::milliseconds(TovikOperations::timelineFadeTime(*timeline)));
            break;
        case Scene::Timeline:
            if (inRange)
                m_timelineContents.set(content);
            if (const auto timeline = Archive::ConstObjectPtr<Timeline>::find(content)) {
                fresh.length.add(std::chrono::milliseconds(timeline->getLength()));
                const std::int32_t end = timeline->getEndTime();
                if (end > 0 && end != timeline->getLength())
                    fresh.croppable = true;
            }
            break;
        default:
            break;
        }
    }
    storeSummary(fresh);
    if (m_staticContents != oldStatic) {
        emitFlagsChanged(Recordable);
        emitFlagsChanged(FadeTime);
    } else if (m_dynamicContents != oldDynamic) {
        emitFlagsChanged(FadeTime);
    }
    if (m_timelineContents != oldTimeline)
        emitFlagsChanged(Length);
}

void ScenePropertyModel::storeSummary(const SceneSelectionSummary& fresh)
{
    SceneSelectionSummary& cached = m_summary;
    const bool offSceneChanged = cached.hasOffScene != fresh.hasOffScene;
    cached.hasOffScene = fresh.hasOffScene;
    cached.croppable = fresh.croppable;
    const bool kindChanged = storeChanged(cached.kind, fresh.kind);
    if (kindChanged)
        emitValueChanged(Kind);
    // The off scene locks every row and hides the position and the switches, also when it joins
    // or leaves a selection whose kind stays mixed.
    if (offSceneChanged) {
        for (int id = Name; id <= Recordable; ++id)
            emitFlagsChanged(id);
        for (int id : {int(X), int(Y), int(Visible), int(Recordable)})
            emitValueChanged(id);
    } else if (kindChanged) {
        for (int id : {1, 2, 3, 4, 5, 6, 8, 9})
            emitFlagsChanged(id);
    }
    const bool nameChanged = storeChanged(cached.name, fresh.name);
    if (storeChanged(cached.defaultName, fresh.defaultName) || nameChanged) {
        emitValueChanged(Name);
        emitFlagsChanged(Name);
    }
    if (storeChanged(cached.number, fresh.number)) {
        emitValueChanged(Number);
        emitFlagsChanged(Number);
    }
    if (storeChanged(cached.space, fresh.space)) {
        emitValueChanged(Space);
        emitFlagsChanged(X);
        emitFlagsChanged(Y);
    }
    if (storeChanged(cached.x, fresh.x))
        emitValueChanged(X);
    if (storeChanged(cached.y, fresh.y))
        emitValueChanged(Y);
    if (storeChanged(cached.fadeTime, fresh.fadeTime))
        emitValueChanged(FadeTime);
    if (storeChanged(cached.length, fresh.length))
        emitValueChanged(Length);
    if (storeChanged(cached.visible, fresh.visible))
        emitValueChanged(Visible);
    if (storeChanged(cached.recordable, fresh.recordable))
        emitValueChanged(Recordable);
}

bool ScenePropertyModel::onlyTimelineScenes() const
{
    return m_timelineContents.any() && m_staticContents.none() && m_dynamicContents.none();
}

// ---- The properties ----

std::vector<int> ScenePropertyModel::propertyIds() const
{
    return {Name, Number, Space, X, Y, FadeTime, Length, Visible, Recordable};
}

QVariant ScenePropertyModel::value(int propertyId) const
{
    const SceneSelectionSummary& s = m_summary;
    switch (propertyId) {
    case Kind:
        return s.kind.hasValue() ? QVariant::fromValue(Scene::Type(s.kind.value())) : QVariant();
    case Name:
        return cellValue(s.name);
    case Number:
        return cellValue(s.number);
    case Space:
        return cellValue(s.space);
    case X:
        return s.hasOffScene ? QVariant() : cellValue(s.x);
    case Y:
        return s.hasOffScene ? QVariant() : cellValue(s.y);
    case FadeTime:
        return cellValue(s.fadeTime);
    case Length:
        return onlyTimelineScenes() ? cellValue(s.length) : QVariant();
    case Visible:
        return s.hasOffScene ? QVariant() : cellValue(s.visible);
    case Recordable:
        return s.hasOffScene ? QVariant() : cellValue(s.recordable);
    case CanvasSize:
        return m_canvasSize;
    default:
        return QVariant();
    }
}

AbstractPropertyModel::Flags ScenePropertyModel::flags(int propertyId) const
{
    const SceneSelectionSummary& s = m_summary;
    Flags flags = visibleEnabled(true, true);
    switch (propertyId) {
    case Name:
        flags = withPlaceholder(flags, s.defaultName);
        break;
    case Number:
        flags = visibleEnabled(true, !s.number.isMixed());
        break;
    case Space:
        flags = visibleEnabled(true, false);
        break;
    case X:
    case Y: {
        const bool offOnly = s.kind.hasValue() && s.kind.value() == Scene::Off;
        flags = visibleEnabled(!offOnly, s.space.hasValue());
        break;
    }
    case FadeTime:
        flags = visibleEnabled(s.hasOffScene || m_staticContents.any() || m_dynamicContents.any(),
                               true);
        break;
    case Length:
        flags = visibleEnabled(onlyTimelineScenes(), true);
        break;
    case Visible:
    case Recordable:
        flags = visibleEnabled(false, true);
        break;
    default:
        break;
    }
    // Nothing of the off scene is edited here.
    if (s.hasOffScene)
        flags &= ~Flags(Enabled);
    return flags;
}

// ---- The edits ----

template <class Command> bool ScenePropertyModel::push(std::unique_ptr<Command> command)
{
    TovikUndoManager* manager = engineUndoManager(m_engine);
    return manager && manager->push(command);
}

bool ScenePropertyModel::setValue(int propertyId, const QVariant& value)
{
    switch (propertyId) {
    case Name:
        return value.canConvert<QString>() && setName(value.toString());
    case Number: {
        const auto number = wholeNumber(value, 0, 0xFFFFFFFFll);
        return number && setNumber(unsigned(*number));
    }
    case X: {
        const auto x = finiteNumber(value);
        return x && setX(*x);
    }
    case Y: {
        const auto y = finiteNumber(value);
        return y && setY(*y);
    }
    case FadeTime:
    case Length: {
        // An unconvertible, negative or too long time is refused rather than taken as 0.
        const auto time = durationValue(value);
        if (!time)
            return false;
        return propertyId == FadeTime ? setFadeTime(*time) : setLength(*time);
    }
    case Visible:
        return setVisible(value.toBool());
    case Recordable:
        return setRecordable(value.toBool());
    default:
        return false;
    }
}

bool ScenePropertyModel::offsetValue(int propertyId, const QVariant& delta)
{
    const auto distance = finiteNumber(delta);
    if (!distance)
        return false;
    if (propertyId == X)
        return offsetX(*distance);
    if (propertyId == Y)
        return offsetY(*distance);
    return false;
}

bool ScenePropertyModel::setName(const QString& name)
{
    if (name.isEmpty() && !m_summary.name.hasValue())
        return false;
    return push(std::make_unique<SceneNameCommand>(m_shown, name, &Scene::getUserName,
                                                   sceneModelText("Set Scene Name"),
                                                   &Scene::setUserName, true));
}

bool ScenePropertyModel::setNumber(unsigned int number)
{
    if (m_shown.count() != 1)
        return false;
    return push(
        std::make_unique<SetSceneNumberCommand>(Archive::ObjectId(m_shown.find_first()), number));
}

bool ScenePropertyModel::setX(double x)
{
    return std::isfinite(x) &&
           push(std::make_unique<SetScenePositionCommand>(selection(), x, std::nullopt));
}

bool ScenePropertyModel::setY(double y)
{
    return std::isfinite(y) &&
           push(std::make_unique<SetScenePositionCommand>(selection(), std::nullopt, y));
}

bool ScenePropertyModel::offsetX(double distance)
{
    return push(std::make_unique<OffsetScenePositionCommand>(selection(), QPointF(distance, 0)));
}

bool ScenePropertyModel::offsetY(double distance)
{
    return push(std::make_unique<OffsetScenePositionCommand>(selection(), QPointF(0, distance)));
}

bool ScenePropertyModel::setFadeTime(std::chrono::milliseconds time)
{
    if (time.count() < 0 || time.count() > 0x7FFFFFFF)
        return false;
    return push(std::make_unique<SetSceneFadeTimeCommand>(selection(), int(time.count())));
}

bool ScenePropertyModel::setLength(std::chrono::milliseconds length)
{
    if (length.count() < 0 || length.count() > 0x7FFFFFFF)
        return false;
    return push(std::make_unique<SetTimelineLengthCommand>(m_timelineContents,
                                                           std::int32_t(length.count())));
}

bool ScenePropertyModel::setVisible(bool visible)
{
    return push(std::make_unique<SceneVisibleCommand>(m_shown, visible, &Scene::isVisible,
                                                      sceneModelText("Set Scene Visible"),
                                                      &Scene::setVisible, true));
}

bool ScenePropertyModel::setRecordable(bool recordable)
{
    if (m_staticContents.none())
        return false;
    return push(std::make_unique<SceneRecordableCommand>(
        m_staticContents, recordable, &StaticScene::isRecordable,
        sceneModelText("Set Scene Recordable"), &StaticScene::setRecordable, true));
}

// ---- The actions ----

QAction* ScenePropertyModel::action(int actionId) const
{
    switch (actionId) {
    case TagScenes:
        return engineHelperLaunchAction(m_engine, tagScenesLaunchAction);
    case Delete:
    case Edit:
    case CropToContent:
        return m_actions[std::size_t(actionId)];
    default:
        return nullptr;
    }
}

void ScenePropertyModel::retranslate()
{
    StyleHooks::setActionText(m_actions[Delete], sceneModelText("Delete"),
                              sceneModelText("Delete the selected scene"));
    StyleHooks::setActionText(m_actions[Edit], sceneModelText("Edit..."),
                              sceneModelText("Edit the selected scene"));
    StyleHooks::setActionText(m_actions[CropToContent], sceneModelText("Crop to content"),
                              sceneModelText("Set timeline duration to last placed preset"));
}

void ScenePropertyModel::setIcons()
{
    const QList<QPair<QIcon::Mode, QIcon::State>> variants{{QIcon::Normal, QIcon::Off},
                                                           {QIcon::Disabled, QIcon::Off}};
    m_actions[Delete]->setIcon(createThemeIcon(u"delete", variants));
    m_actions[Edit]->setIcon(createThemeIcon(u"edit", variants));
}

void ScenePropertyModel::updateActions()
{
    const std::size_t count = m_shown.count();
    const bool noOff = !m_summary.hasOffScene;
    m_actions[Delete]->setEnabled(count > 0 && noOff);
    m_actions[Edit]->setEnabled(count == 1 && noOff);
    if (!isFeatureDisabled(sceneTagsFeature))
        if (QAction* tagScenes = action(TagScenes))
            tagScenes->setVisible(count > 0 && noOff);
    m_actions[CropToContent]->setVisible(m_summary.croppable);
    m_actions[CropToContent]->setEnabled(m_summary.croppable);
}

void ScenePropertyModel::deleteScenes()
{
    if (m_shown.any())
        push(std::make_unique<DeleteSceneCommand>(m_shown, m_engine));
}

void ScenePropertyModel::editScene()
{
    if (m_shown.count() != 1)
        return;
    if (SceneEditorAccess* editor = SceneEditorAccess::of(m_engine))
        editor->setCurrentScene(int(m_shown.find_first()));
}

void ScenePropertyModel::cropToContent()
{
    if (m_timelineContents.count() != 1)
        return;
    const auto id = Archive::ObjectId(m_timelineContents.find_first());
    const auto timeline = Archive::ConstObjectPtr<Timeline>::find(id);
    if (timeline)
        push(std::make_unique<SetTimelineLengthCommand>(id, timeline->getEndTime()));
}
