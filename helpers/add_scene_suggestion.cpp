#include "helpers/add_scene_suggestion.h"

#include "model/programming/scene.h"

#include "archive/array_change_signal.h"
#include "archive/object_iterator.h"

namespace {

// Static (0), Dynamic (1) and Timeline (2) scenes count; Off and others do not.
bool isCountedScene(const ObjectSlot& slot)
{
    if (!slot.holdsObject())
        return false;
    const auto* scene = dynamic_cast<const Scene*>(slot.object.get());
    return scene && scene->type() < Scene::Off;
}

} // namespace

AddSceneSuggestion::AddSceneSuggestion()
    : m_transponder(std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<Scene>(), 0))
{
    Archive::ObjectIterator<Scene> scenes(0);
    while (scenes.next()) {
        if (scenes.get()->type() < Scene::Off)
            ++m_count;
    }
    m_transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
        onScenesChanged(signal);
    };
}

AddSceneSuggestion::~AddSceneSuggestion()
{
    m_transponder.reset();
}

const QUuid& AddSceneSuggestion::id() const
{
    static const QUuid value(QStringLiteral("{43A1B26C-A128-483B-A7ED-911B59E360EB}"));
    return value;
}

QString AddSceneSuggestion::title() const
{
    return tr("Add a scene");
}

QString AddSceneSuggestion::description() const
{
    return tr("Scenes allow you to create static or dynamic effects for your fixtures.");
}

bool AddSceneSuggestion::isComplete() const
{
    return m_count > 0;
}

QUuid AddSceneSuggestion::walkthroughId() const
{
    return QUuid(QStringLiteral("{DB6B7A89-1D48-4533-82EA-E20586F520DC}"));
}

void AddSceneSuggestion::onScenesChanged(const Archive::ArrayChangeSignal& signal)
{
    if (!signal.changes)
        return;
    std::int64_t change = 0;
    for (const Archive::ArrayObjectChange& entry : *signal.changes) {
        const bool existedBefore = entry.oldVersion.holdsObject();
        const bool existsNow = entry.newVersion.holdsObject();
        if (!existedBefore && existsNow && isCountedScene(entry.newVersion))
            ++change;
        else if (existedBefore && !existsNow && isCountedScene(entry.oldVersion))
            --change;
    }
    if (change == 0)
        return;
    m_count += change;
    emit completeChanged(isComplete());
}
