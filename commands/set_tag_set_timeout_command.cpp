#include "commands/set_tag_set_timeout_command.h"

#include "operations/tag_operations.h"

#include "model/tag_set.h"

#include "archive/const_object_ptr.h"
#include "archive/object_access.h"

#include <QCoreApplication>

SetTagSetTimeoutCommand::SetTagSetTimeoutCommand(std::uint32_t tagSetId, std::uint32_t seconds,
                                                 TovikAppEngine& engine, QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Set Tag Timeout"), engine, parent),
      m_tagSetId(tagSetId), m_seconds(seconds)
{
}

SetTagSetTimeoutCommand::~SetTagSetTimeoutCommand() = default;

bool SetTagSetTimeoutCommand::prepare()
{
    const auto tagSet = Archive::ConstObjectPtr<TagSet>::find(m_tagSetId);
    return tagSet && TagOperations::isValidTagSetTimeout(m_seconds.values()) &&
           std::uint64_t(tagSet->getTimeout().count()) != m_seconds.values();
}

void SetTagSetTimeoutCommand::doRedo()
{
    exchange();
}

void SetTagSetTimeoutCommand::doUndo()
{
    exchange();
}

void SetTagSetTimeoutCommand::exchange()
{
    std::uint32_t* seconds = m_seconds.begin();
    if (seconds == nullptr || !Archive::ConstObjectPtr<TagSet>::findCurrent(m_tagSetId))
        return;
    const auto tagSet = Archive::ObjectPtr<TagSet>::edit(m_tagSetId);
    const auto former = std::uint32_t(tagSet->getTimeout().count());
    tagSet->setTimeout(std::chrono::seconds(*seconds));
    *seconds = former;
}

void SetTagSetTimeoutCommand::afterCommit()
{
    m_seconds.commit();
}

void SetTagSetTimeoutCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    m_seconds.fail();
}

void SetTagSetTimeoutCommand::afterExecute()
{
    m_seconds.finish();
}
