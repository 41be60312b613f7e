#include "commands/direct_connect_address_edits.h"

#include "archive/archive_exception.h"
#include "archive/object_ptr.h"

namespace DirectConnectAddressEdits {

namespace {

Archive::ObjectPtr<DirectConnectAddresses> editList()
{
    auto list =
        Archive::ObjectPtr<DirectConnectAddresses>::edit(DirectConnectAddresses::singletonId);
    if (!list)
        throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent,
                                         DirectConnectAddresses::singletonId,
                                         getArrayIdForType<DirectConnectAddresses>());
    return list;
}

} // namespace

Archive::ConstObjectPtr<DirectConnectAddresses> committed()
{
    return Archive::ConstObjectPtr<DirectConnectAddresses>::find(
        DirectConnectAddresses::singletonId);
}

void insert(const QString& address)
{
    editList()->add(address);
}

void erase(const QString& address)
{
    editList()->remove(address);
}

} // namespace DirectConnectAddressEdits
