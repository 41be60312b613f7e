// Which source column a list role of the KiNET power-supply lists reads: roles 513, 514 and 515
// are the type, name and IP address in both the project's list and the discovered one, 512 the
// user number of the project list. KinetPowerSupplyListModel owns one.
#pragma once

class KinetRoleToColumnMapper
{
public:
    enum Roles { NumberRole = 512, TypeRole, NameRole, AddressRole };

    virtual ~KinetRoleToColumnMapper();
    // The source column of the role, -1 for none.
    virtual int columnForRole(int role) const = 0;
};

// Over the project's KinetPowerSupplyModel (Number, Type, Name, IP Address).
class AddedPowerSupplyRoleToColumnMapper : public KinetRoleToColumnMapper
{
public:
    int columnForRole(int role) const override;
};

// Over DiscoveredKinetPowerSupplies (Type, Name, IP Address, MAC Address, ports).
class DiscoveredPowerSupplyRoleToColumnMapper : public KinetRoleToColumnMapper
{
public:
    int columnForRole(int role) const override;
};
