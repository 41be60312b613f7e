// The user names and passwords that the second project model keeps per controller or device,
// keyed by the node's identity (device type, then serial). This system only reads, clones and
// writes the store; its passwords never go into logs or messages.
//
// Stored from archive version 367 as a map (block 8) of keys (block 380) to credentials (block
// 511). Up to version 366 each key held a password alone; such entries load under the user name
// "admin".
#pragma once

#include "model/node_key.h"
#include "model/programming/vob_credentials.h"

#include "archive/object_base.h"

#include <map>

namespace Vob {

class PasswordStore : public Archive::ObjectBase
{
public:
    using Entries = std::map<NodeKey, Credentials>;

    static int staticTypeCode() { return 381; }

    // Two empty strings for an absent key.
    Credentials credentials(const NodeKey& key) const;
    // Inserts the key or replaces both strings of its entry.
    void setCredentials(const NodeKey& key, const Credentials& credentials);
    const Entries& entries() const { return m_entries; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    PasswordStore* clone() const override;

private:
    void readPasswordsOnly(InStream& in);

    Entries m_entries;
};

} // namespace Vob
