#include "archive/edit_transaction.h"

#include "archive/database.h"

#include <memory>

namespace Archive {

// The id is resolved once: the transaction commits or aborts on the database it began on, also
// when the default database changes meanwhile.
EditTransaction::EditTransaction(int dbId) : m_dbId(Database::get(dbId).id())
{
    Database::get(m_dbId).beginEdit();
}

EditTransaction::~EditTransaction()
{
    if (m_committed)
        return;
    try {
        if (Database* database = Database::find(m_dbId))
            database->abortEdit();
    } catch (...) {
        // A destructor must not throw; the pending set is gone either way.
    }
}

void EditTransaction::commit()
{
    Database::get(m_dbId).commitContext();
    m_committed = true;
}

void EditTransaction::abort()
{
    Database::get(m_dbId).abortEdit();
}

bool runInTransaction(const std::function<void()>& work, const std::function<void()>& onFailure,
                      const std::function<void()>& onSuccess, int dbId)
{
    std::unique_ptr<EditTransaction> transaction;
    try {
        transaction = std::make_unique<EditTransaction>(dbId);
        work();
        transaction->commit();
    } catch (const archive_exception&) {
        transaction.reset();
        if (onFailure)
            onFailure();
        return false;
    }
    if (onSuccess)
        onSuccess();
    return true;
}

bool isEditing(int dbId)
{
    return Database::get(dbId).isEditing();
}

bool isCallingTransponders(int dbId)
{
    return Database::get(dbId).isCallingTransponders();
}

} // namespace Archive
