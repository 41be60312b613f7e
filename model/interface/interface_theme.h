// The look of a touch interface as a project object: a name, two single image sources, four
// numbered image tables (indexes 0 to 199), the objects registered under skin property keys,
// the default skin name and the theme values of QML properties per item type. Kept in typed
// array 27 ("interface_theme"); an interface configuration names its theme by id.
//
// The theme owns one skin set per item type and names a default skin per item type; a copy
// copies every skin set. Archives up to version 694 store the images as image data: those go to
// the load's `LegacyStreamedData` (`themeImages`), and the theme's own sources stay empty.
#pragma once

#include "model/interface/interface_skin_set.h"
#include "model/interface/skin_property_key.h"
#include "model/interface/theme_image_source_lookup.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QVariant>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>

class InterfaceTheme : public Archive::ObjectBase
{
public:
    using ImageTable = std::map<std::uint32_t, ThemeImageSourceLookup>;
    static constexpr std::size_t imageTableCount = 4;
    static constexpr std::uint32_t imageTableSize = 200;

    using SkinSets = std::map<std::int32_t, std::shared_ptr<InterfaceSkinSet>>;

    static int staticTypeCode() { return 160; }

    InterfaceTheme() = default;
    // Deep: the copy shares no skin set with the source.
    InterfaceTheme(const InterfaceTheme& other);
    InterfaceTheme& operator=(const InterfaceTheme& other);
    ~InterfaceTheme() override;

    const QString& name() const { return m_name; }
    // Line feeds become spaces.
    void setName(const QString& name);

    // Selector 1 is the first source, any other value the second.
    const ThemeImageSourceLookup& imageSource(int selector) const;
    void setImageSource(int selector, const ThemeImageSourceLookup& source);
    // Every image source for editing: the first, the second, then tables 1 to 4 in index order.
    void forEachImageSource(const std::function<void(ThemeImageSourceLookup&)>& visit);

    // Tables 1 to 4; another number names no table (an empty one, nothing changes).
    const ImageTable& imageTable(int table) const;
    // The lowest free index of the table, -1 when indexes 0 to 199 are all used.
    int nextImageIndex(int table) const;
    // The index the copy was stored under, -1 (nothing stored) when the table is full.
    int addImage(int table, const ThemeImageSourceLookup& source);
    void removeImage(int table, std::uint32_t index);
    bool canAddImages(int table, std::uint32_t count) const;

    void registerPropertyUse(const SkinPropertyKey& key, std::uint32_t number);
    void unregisterPropertyUse(const SkinPropertyKey& key, std::uint32_t number);
    const std::map<SkinPropertyKey, std::set<std::uint32_t>>& propertyUses() const
    {
        return m_propertyUses;
    }

    const SkinSets& skinSets() const { return m_skinSets; }
    // Null when the theme has no skin set for the item type.
    InterfaceSkinSet* skinSet(std::int32_t itemType) const;
    // Null when the item type or the name is absent.
    InterfaceSkin* skin(std::int32_t itemType, const QString& name) const;
    // The skin named as the item type's default; null when none is named or the name names no
    // skin of the set.
    InterfaceSkin* defaultSkin(std::int32_t itemType) const;
    // A new skin filled from the item type's definitions, taking the default skin's values for
    // the keys it holds; false when the set has a skin of that name. A missing set is made.
    bool addSkin(std::int32_t itemType, const QString& name);
    // Files a ready skin in the set of its item type (made when missing); false, and the skin
    // stays with the caller, when the set has a skin of that name.
    bool insertSkin(std::unique_ptr<InterfaceSkin>& skin);
    void removeSkin(std::int32_t itemType, const QString& name);

    const std::map<std::int32_t, QString>& defaultSkinNames() const { return m_defaultSkinNames; }
    void setDefaultSkinName(std::int32_t itemType, const QString& name);
    void clearDefaultSkinName(std::int32_t itemType) { m_defaultSkinNames.erase(itemType); }

    // The stored value, or a shared invalid value.
    const QVariant& themeValue(std::int32_t itemType, const QString& property) const;
    void setThemeValue(std::int32_t itemType, const QString& property, const QVariant& value);

    bool operator==(const InterfaceTheme& other) const;
    bool operator!=(const InterfaceTheme& other) const { return !(*this == other); }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    InterfaceTheme* clone() const override;

private:
    void readLegacyImages(InStream& in);
    InterfaceSkinSet& skinSetFor(std::int32_t itemType);

    QString m_name;
    ThemeImageSourceLookup m_imageSource1;
    ThemeImageSourceLookup m_imageSource2;
    std::array<ImageTable, imageTableCount> m_imageTables;
    std::map<SkinPropertyKey, std::set<std::uint32_t>> m_propertyUses;
    SkinSets m_skinSets;
    std::map<std::int32_t, QString> m_defaultSkinNames;
    std::map<std::int32_t, std::map<QString, QVariant>> m_themeValues;
};

// Whether a control or page switcher takes the new theme's value of a QML property: the new
// theme must hold a valid value, and when an old theme is given its value must be valid and
// equal to the current one (a value the user changed stays). `taken` receives the value.
bool takeThemeValue(const InterfaceTheme& next, const InterfaceTheme* previous, int itemType,
                    const QString& name, const QVariant& current, QVariant& taken);

template <> inline Archive::ArrayId getArrayIdForType<InterfaceTheme>()
{
    return 27;
}
