// All skins of one item type of the touch interface, by name in ascending order; the set owns
// its skins and a copy copies every skin.
//
// Stored inside a record tagged 149: the item type (uint32), the skin count (uint32), then each
// skin in a record tagged 148. A skin read keeps the item type it stored.
#pragma once

#include "model/interface/interface_skin.h"

#include <QString>

#include <cstdint>
#include <map>
#include <memory>

class InterfaceSkinSet
{
public:
    using Skins = std::map<QString, std::unique_ptr<InterfaceSkin>>;

    static constexpr int staticTypeCode() { return 149; }

    InterfaceSkinSet() = default;
    explicit InterfaceSkinSet(std::int32_t itemType) : m_itemType(itemType) {}
    InterfaceSkinSet(const InterfaceSkinSet& other);
    InterfaceSkinSet& operator=(const InterfaceSkinSet& other);
    InterfaceSkinSet(InterfaceSkinSet&&) = default;
    InterfaceSkinSet& operator=(InterfaceSkinSet&&) = default;
    ~InterfaceSkinSet();

    std::int32_t itemType() const { return m_itemType; }
    const Skins& skins() const { return m_skins; }

    // The skin filed under the name; when absent and create is set a new empty skin of the
    // set's item type is filed and returned, otherwise null.
    InterfaceSkin* skin(const QString& name, bool create);
    const InterfaceSkin* skin(const QString& name) const;
    // Files the skin under its own name, destroying one filed there before.
    void addSkin(std::unique_ptr<InterfaceSkin> skin);
    // The skin's own name takes the new name with line feeds as spaces; it is filed under the
    // new name unchanged.
    void renameSkin(const QString& oldName, const QString& newName);
    void removeSkin(const QString& name) { m_skins.erase(name); }

    bool operator==(const InterfaceSkinSet& other) const;
    bool operator!=(const InterfaceSkinSet& other) const { return !(*this == other); }

    void write(OutStream& out) const;
    void read(InStream& in);

private:
    std::int32_t m_itemType = 0;
    Skins m_skins;
};
