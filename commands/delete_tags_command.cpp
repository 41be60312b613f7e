#include "commands/delete_tags_command.h"

#include "commands/tag_command_support.h"

#include "operations/integration_services.h"
#include "operations/tag_operations.h"

#include "appengine/usage_tracker.h"

#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

DeleteTagsCommand::DeleteTagsCommand(const bitvector& tagIds, const QString& text,
                                     TovikAppEngine& engine, QUndoCommand* parent)
    : TovikUndoCommand(text, engine, parent), m_tags(tagIds)
{
}

DeleteTagsCommand::DeleteTagsCommand(const bitvector& tagIds, TovikAppEngine& engine,
                                     QUndoCommand* parent)
    : DeleteTagsCommand(tagIds, QCoreApplication::translate("QObject", "Delete Tags"), engine,
                        parent)
{
}

DeleteTagsCommand::DeleteTagsCommand(std::uint32_t tagId, TovikAppEngine& engine,
                                     QUndoCommand* parent)
    : DeleteTagsCommand(Zelkor::makeBitvector(TagOperations::tagIdLimit, tagId),
                        QCoreApplication::translate("QObject", "Delete Tag"), engine, parent)
{
}

DeleteTagsCommand::~DeleteTagsCommand() = default;

bool DeleteTagsCommand::prepare()
{
    m_tagsBySet.clear();
    const bitvector given = m_tags;
    for (const std::size_t id : Zelkor::setBitIds(given)) {
        const auto tagId = std::uint32_t(id);
        const std::uint32_t tagSetId = UsageTracker::getTagSetForTag(tagId);
        if (!TagCommands::committedTag<Tag>(tagId) ||
            !Archive::ConstObjectPtr<TagSet>::find(tagSetId)) {
            m_tags.reset(id);
            continue;
        }
        auto found = m_tagsBySet.find(tagSetId);
        if (found == m_tagsBySet.end())
            found = m_tagsBySet.emplace(tagSetId, bitvector(m_tags.size())).first;
        found->second.set(id);
    }
    if (m_tagsBySet.empty())
        return false;
    // Counted signed, so that a selection larger than its set is refused as well.
    for (const auto& [tagSetId, selected] : m_tagsBySet) {
        const std::int64_t left = std::int64_t(TagOperations::tagCountOfTagSet(tagSetId)) -
                                  std::int64_t(selected.count());
        if (left < TagOperations::minimumTagsAfterDeletion)
            return false;
    }
    return true;
}

void DeleteTagsCommand::deleteTags()
{
    std::map<std::uint32_t, bool> defaultDeleted;
    for (const auto& [tagSetId, selected] : m_tagsBySet) {
        const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(tagSetId);
        const std::uint32_t defaultTag = tagSet->defaultTag();
        defaultDeleted[tagSetId] =
            defaultTag != TagSet::noTag && Zelkor::testBit(selected, defaultTag);
    }
    for (const std::size_t id : Zelkor::setBitIds(m_tags))
        TagOperations::deleteTag(std::uint32_t(id));
    if (PendaxOperations::IntegrationBindingCleanUp* cleanUp =
            PendaxOperations::IntegrationBindingCleanUp::instance()) {
        bitvector tags(TagOperations::tagIdLimit);
        for (const std::size_t id : Zelkor::setBitIds(m_tags))
            Zelkor::setBit(tags, id, true);
        cleanUp->removeTagsFromIntegrationBindings(tags);
    }
    for (const auto& [tagSetId, deleted] : defaultDeleted) {
        if (deleted) {
            const auto tagSet = Archive::ConstObjectPtr<TagSet>::findCurrent(tagSetId);
            TagOperations::deleteTagEvents(tagSet->defaultTag());
        }
        TagCommands::rebuildTagSet(tagSetId);
    }
}

void DeleteTagsCommand::doRedo()
{
    recordOrSwap([this] { deleteTags(); });
}

void DeleteTagsCommand::doUndo()
{
    recordOrSwap({});
}

void DeleteTagsCommand::afterCommit()
{
    keepCapturedEdits();
}
