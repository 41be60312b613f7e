#include "helpers/tag_scene_suggestion.h"

#include "appengine/usage_tracker.h"

#include "model/programming/scene.h"

TagSceneSuggestion::TagSceneSuggestion()
    : m_transponder(std::make_unique<Archive::ArrayTransponder>(getArrayIdForType<Scene>(), 0)),
      m_count(UsageTracker::countSceneTaggings())
{
    m_transponder->callback = [this](const Archive::ArrayChangeSignal&) { recount(); };
}

TagSceneSuggestion::~TagSceneSuggestion()
{
    m_transponder.reset();
}

const QUuid& TagSceneSuggestion::id() const
{
    static const QUuid value(QStringLiteral("{F6B89C0E-5AE8-4C70-91BB-C2CE67FAFA2A}"));
    return value;
}

QString TagSceneSuggestion::title() const
{
    return tr("Tag a scene");
}

QString TagSceneSuggestion::description() const
{
    return tr("Link your scene to tags for them to start automatically as tags change.");
}

bool TagSceneSuggestion::isComplete() const
{
    return m_count != 0;
}

QUuid TagSceneSuggestion::walkthroughId() const
{
    return QUuid(QStringLiteral("{E35361A4-ECD3-41C7-911F-3EC449BA4193}"));
}

void TagSceneSuggestion::recount()
{
    const std::uint64_t count = UsageTracker::countSceneTaggings();
    if (count == m_count)
        return;
    m_count = count;
    emit completeChanged(isComplete());
}
