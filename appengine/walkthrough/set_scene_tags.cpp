#include "appengine/walkthrough/set_scene_tags.h"

#include "model/programming/scene.h"

#include "archive/array_change_signal.h"
#include "archive/array_transponder.h"
#include "archive/database.h"

#include <QWidget>

SetSceneTags::SetSceneTags(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0201, 0x0001, parent)
{
    QWidget* tags = findNamed(mainWindow(engine), QStringLiteral("tagsView"));
    if (tags && tags->inherits("TagsView"))
        setTarget(tags);
    // Without a project there are no scenes to tag.
    if (!Archive::Database::find(0))
        return;
    m_scenes = std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<Scene>(), 0);
    m_scenes->callback = [this](const Archive::ArrayChangeSignal& change) {
        if (changesSceneTags(change))
            emit completed();
    };
}

SetSceneTags::~SetSceneTags() = default;

QString SetSceneTags::title() const
{
    return tr("Select a tag for the scene.");
}

bool SetSceneTags::changesSceneTags(const Archive::ArrayChangeSignal& change)
{
    if (!change.changes)
        return false;
    for (const Archive::ArrayObjectChange& entry : *change.changes) {
        if (!entry.oldVersion.holdsObject() || !entry.newVersion.holdsObject())
            continue;
        const auto* before = dynamic_cast<const Scene*>(entry.oldVersion.object.get());
        const auto* after = dynamic_cast<const Scene*>(entry.newVersion.object.get());
        // dynamic_bitset compares the number of bits and every block.
        if (before && after && before->tags() != after->tags())
            return true;
    }
    return false;
}
