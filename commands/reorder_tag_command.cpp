#include "commands/reorder_tag_command.h"

#include "operations/tag_operations.h"

#include "appengine/usage_tracker.h"

#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

#include <algorithm>

ReorderTagCommand::ReorderTagCommand(std::uint32_t tagId, int newIndex, QUndoCommand* parent)
    : RecordedEditCommand(QCoreApplication::translate("QObject", "Reorder Tag"), parent),
      m_tagId(tagId), m_newIndex(newIndex)
{
}

ReorderTagCommand::~ReorderTagCommand() = default;

bool ReorderTagCommand::prepare()
{
    m_tagSetId = UsageTracker::getTagSetForTag(m_tagId);
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(m_tagSetId);
    if (!tagSet)
        return false;
    const std::vector<std::uint32_t>& tags = tagSet->tagIds();
    const auto found = std::find(tags.begin(), tags.end(), m_tagId);
    if (found == tags.end())
        return false;
    m_currentIndex = int(found - tags.begin());
    // Before its own successor the tag would stay where it is.
    return m_newIndex >= 0 && m_newIndex <= int(tags.size()) && m_newIndex != m_currentIndex &&
           m_newIndex != m_currentIndex + 1;
}

void ReorderTagCommand::firstExecution()
{
    TagOperations::moveTagInTagSet(m_tagSetId, m_currentIndex, m_newIndex);
    if (m_newIndex == 0)
        TagOperations::deleteTagEvents(m_tagId);
}
