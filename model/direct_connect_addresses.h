// The controller addresses that the application connects to directly, besides the controllers it
// discovers: IPv4 addresses or host names, each optionally followed by ":" and a port. The
// application engine hands the usable ones to the controller connections whenever the project is
// activated or this object changes. One object per project, object id 13 of the singleton array.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QRegularExpression>
#include <QString>

#include <set>

class DirectConnectAddresses : public Archive::ObjectBase
{
public:
    using AddressSet = std::set<QString>;

    static constexpr Archive::ObjectId singletonId = 13;

    // The two halves of the address expression.
    static constexpr const char ipRegex[] =
        R"(((25[0-5]|2[0-4][0-9]|[0-1]?[0-9][0-9]?)\.){3}(25[0-5]|2[0-4][0-9]|[0-1]?[0-9][0-9]?))";
    static constexpr const char hostNameRegex[] =
        R"((?!-)[A-Za-z0-9-]{1,63}(?<!-)(\.[A-Za-z0-9-]{1,63})+)";

    static int staticTypeCode() { return 212; }

    // "^(ip|host name)(:\d+)?$". It alone also passes a text that ends in a line feed and
    // all-numeric dotted names that are no IPv4 address (a part of 256); use isValidAddress.
    static QRegularExpression addressRegex();
    // The whole text matches the expression, a port is 1 to 65535, and a name made of digits
    // only is a dotted IPv4 address.
    static bool isValidAddress(const QString& address);

    const AddressSet& addresses() const { return m_addresses; }
    // Inserts the text as it is; a present address leaves the set unchanged.
    void add(const QString& address) { m_addresses.insert(address); }
    void remove(const QString& address) { m_addresses.erase(address); }
    bool contains(const QString& address) const { return m_addresses.count(address) != 0; }
    // Whether the add command takes a typed address: not present and valid.
    bool canAdd(const QString& address) const;
    // The valid addresses, in set order: the ones to connect to. Invalid ones stay stored.
    AddressSet usableAddresses() const;

    // Archives up to version 30 store IPv4 numbers; they read as dotted texts.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    DirectConnectAddresses* clone() const override;

private:
    AddressSet m_addresses;
};

template <> inline Archive::ArrayId getArrayIdForType<DirectConnectAddresses>()
{
    return 0;
}
