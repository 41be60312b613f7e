#include "commands/delete_tag_set_command.h"

#include "operations/tag_operations.h"

#include "model/tag_set.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

DeleteTagSetCommand::DeleteTagSetCommand(TovikAppEngine& engine, const bitvector& tagSetIds,
                                         QUndoCommand* parent)
    : TovikUndoCommand(QCoreApplication::translate("DeleteTagSetCommand", "Delete Tags"), engine,
                       parent),
      m_tagSets(tagSetIds)
{
}

DeleteTagSetCommand::DeleteTagSetCommand(TovikAppEngine& engine, std::uint32_t tagSetId,
                                         QUndoCommand* parent)
    : DeleteTagSetCommand(
          engine,
          Zelkor::makeBitvector(tagSetId == Archive::INVALID_OBJECT ? 0 : std::size_t(tagSetId) + 1,
                                tagSetId),
          parent)
{
}

DeleteTagSetCommand::~DeleteTagSetCommand() = default;

bool DeleteTagSetCommand::prepare()
{
    const bitvector given = m_tagSets;
    for (const std::size_t id : Zelkor::setBitIds(given)) {
        if (!Archive::ConstObjectPtr<TagSet>::find(Archive::ObjectId(id)))
            m_tagSets.reset(id);
    }
    return m_tagSets.any();
}

void DeleteTagSetCommand::doRedo()
{
    recordOrSwap([this] {
        for (const std::size_t id : Zelkor::setBitIds(m_tagSets))
            TagOperations::deleteTagSet(std::uint32_t(id));
    });
}

void DeleteTagSetCommand::doUndo()
{
    recordOrSwap({});
}

void DeleteTagSetCommand::afterCommit()
{
    keepCapturedEdits();
}
