// What the two direct-connect address commands share: the project's address list as committed,
// and its one-address edits inside the open transaction (a missing list fails the step).
#pragma once

#include "model/direct_connect_addresses.h"

#include "archive/const_object_ptr.h"

#include <QString>

namespace DirectConnectAddressEdits {

// Null when the project holds no list.
Archive::ConstObjectPtr<DirectConnectAddresses> committed();
void insert(const QString& address);
void erase(const QString& address);

} // namespace DirectConnectAddressEdits
