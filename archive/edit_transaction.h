// The scope of one edit on the calling thread: begins at construction, commits on `commit`,
// and rolls the pending changes back when it ends uncommitted. Transactions do not nest:
// callers that may already run inside one test `isEditing` first.
#pragma once

#include <functional>

namespace Archive {

class EditTransaction
{
public:
    // Begins; codes 3, 13 (already started) and 15 (on a thread delivering change signals).
    explicit EditTransaction(int dbId = 0);
    ~EditTransaction();
    EditTransaction(const EditTransaction&) = delete;
    EditTransaction& operator=(const EditTransaction&) = delete;

    // Commits; a failing commit (code 1) leaves the transaction closed and not committed.
    void commit();
    // Drops the pending changes.
    void abort();
    bool isCommitted() const { return m_committed; }

private:
    bool m_committed = false;
    int m_dbId;
};

// Runs `work` in a new transaction and commits it. On an archive_exception from begin, work or
// commit the transaction is aborted, `onFailure` runs and the answer is false; otherwise
// `onSuccess` runs and the answer is true. Other exceptions pass through after the abort.
bool runInTransaction(const std::function<void()>& work,
                      const std::function<void()>& onFailure = {},
                      const std::function<void()>& onSuccess = {}, int dbId = 0);

// Whether the calling thread has an open transaction (false while it delivers change signals).
bool isEditing(int dbId = 0);
// Whether the calling thread is delivering the change signals of that database.
bool isCallingTransponders(int dbId = 0);

} // namespace Archive
