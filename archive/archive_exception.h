// The error of the object database: a code from the table below and the ids of the object,
// array and database it concerns (0xFFFFFFFF where one does not apply).
#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace Archive {

namespace ErrorCode {
enum : int {
    InternalError = 0,
    CommitFailure = 1,
    DatabaseAlreadyPresent = 2,
    DatabaseNotPresent = 3,
    DatabaseNotInitialised = 4,
    FileOpenError = 5,
    UnknownArray = 6,
    FileSaveError = 7,
    ArrayNotPresent = 8,
    ArrayLoadError = 9,
    RecoverIdFailed = 10,
    SwapError = 11,
    FindError = 12,
    TransactionAlreadyStarted = 13,
    TransactionNotStarted = 14,
    CallingTransponders = 15,
    AllocationFailedOnAdd = 16,
    AddedObjectExists = 17,
    SequenceMismatchOnAdd = 18,
    RemovedInvalidObject = 19,
    SequenceMismatchOnRemove = 20,
    RestoredHasPendingEdits = 21,
    RestoredObjectExists = 22,
    RestoredInvalidObject = 23,
    AllocationFailedOnRestore = 24,
    ReplacedHasPendingEdits = 25,
    ReplacedInvalidObject = 26,
    SequenceMismatchOnReplace = 27,
    DirectoryNumberUsed = 28,
    DirectoryRestoredInvalid = 29,
    DirectoryNumberUsedAgain = 30,
    DirectoryNumberNotUsed = 31,
    ObjectNotPresent = 32,
    NotRecordingEdits = 33
};
} // namespace ErrorCode

class archive_exception : public std::runtime_error
{
public:
    static constexpr std::uint32_t none = 0xFFFFFFFFu;

    archive_exception(int code, std::uint32_t objectId = none, std::uint32_t arrayId = none,
                      std::uint32_t dbId = none);
    ~archive_exception() override;

    // "Archive error %d (ObjId %u, ArrayId %u, dbId %u)".
    const char* what() const noexcept override;

    int code;
    std::uint32_t dbId;
    std::uint32_t arrayId;
    std::uint32_t objectId;
    // For a FileSaveError: the write found no room on its disk (full, or the quota used up).
    bool outOfSpace = false;

private:
    mutable char m_text[128];
};

// The translated message of an error code, or "Unknown error" for a code without one.
QString errorText(int code);

} // namespace Archive
