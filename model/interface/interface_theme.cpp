#include "model/interface/interface_theme.h"

#include "model/interface/interface_skin_properties.h"
#include "model/legacy_streamed_data.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    interfaceThemeRegistrar(InterfaceTheme::staticTypeCode(),
                            &Archive::newInstance<InterfaceTheme, Archive::ObjectBase>);

// The newest archive version that stores the theme images as image data.
constexpr quint16 lastImageDataVersion = 694;

const InterfaceTheme::ImageTable& emptyThemeImageTable()
{
    static const InterfaceTheme::ImageTable empty;
    return empty;
}

} // namespace

InterfaceTheme::InterfaceTheme(const InterfaceTheme& other)
    : Archive::ObjectBase(other), m_name(other.m_name), m_imageSource1(other.m_imageSource1),
      m_imageSource2(other.m_imageSource2), m_imageTables(other.m_imageTables),
      m_propertyUses(other.m_propertyUses), m_defaultSkinNames(other.m_defaultSkinNames),
      m_themeValues(other.m_themeValues)
{
    for (const auto& entry : other.m_skinSets)
        m_skinSets.emplace(entry.first, std::make_shared<InterfaceSkinSet>(*entry.second));
}

InterfaceTheme& InterfaceTheme::operator=(const InterfaceTheme& other)
{
    if (this != &other) {
        InterfaceTheme copy(other);
        Archive::ObjectBase::operator=(other);
        m_name = std::move(copy.m_name);
        m_imageSource1 = std::move(copy.m_imageSource1);
        m_imageSource2 = std::move(copy.m_imageSource2);
        m_imageTables = std::move(copy.m_imageTables);
        m_propertyUses = std::move(copy.m_propertyUses);
        m_skinSets = std::move(copy.m_skinSets);
        m_defaultSkinNames = std::move(copy.m_defaultSkinNames);
        m_themeValues = std::move(copy.m_themeValues);
    }
    return *this;
}

InterfaceTheme::~InterfaceTheme() = default;

void InterfaceTheme::setName(const QString& name)
{
    m_name = name;
    m_name.replace(QChar(0x0A), QChar(0x20));
}

const ThemeImageSourceLookup& InterfaceTheme::imageSource(int selector) const
{
    return selector == 1 ? m_imageSource1 : m_imageSource2;
}

void InterfaceTheme::setImageSource(int selector, const ThemeImageSourceLookup& source)
{
    (selector == 1 ? m_imageSource1 : m_imageSource2) = source;
}

void InterfaceTheme::forEachImageSource(const std::function<void(ThemeImageSourceLookup&)>& visit)
{
    visit(m_imageSource1);
    visit(m_imageSource2);
    for (ImageTable& table : m_imageTables)
        for (auto& entry : table)
            visit(entry.second);
}

const InterfaceTheme::ImageTable& InterfaceTheme::imageTable(int table) const
{
    if (table < 1 || table > int(imageTableCount))
        return emptyThemeImageTable();
    return m_imageTables[std::size_t(table - 1)];
}

int InterfaceTheme::nextImageIndex(int table) const
{
    std::uint32_t expected = 0;
    for (const auto& entry : imageTable(table)) {
        if (entry.first != expected)
            break;
        ++expected;
    }
    return expected < imageTableSize ? int(expected) : -1;
}

int InterfaceTheme::addImage(int table, const ThemeImageSourceLookup& source)
{
    if (table < 1 || table > int(imageTableCount))
        return -1;
    const int index = nextImageIndex(table);
    if (index >= 0)
        m_imageTables[std::size_t(table - 1)][std::uint32_t(index)] = source;
    return index;
}

void InterfaceTheme::removeImage(int table, std::uint32_t index)
{
    if (table >= 1 && table <= int(imageTableCount))
        m_imageTables[std::size_t(table - 1)].erase(index);
}

bool InterfaceTheme::canAddImages(int table, std::uint32_t count) const
{
    return imageTable(table).size() + count <= imageTableSize;
}

void InterfaceTheme::registerPropertyUse(const SkinPropertyKey& key, std::uint32_t number)
{
    m_propertyUses[key].insert(number);
}

void InterfaceTheme::unregisterPropertyUse(const SkinPropertyKey& key, std::uint32_t number)
{
    const auto found = m_propertyUses.find(key);
    if (found == m_propertyUses.end())
        return;
    found->second.erase(number);
    if (found->second.empty())
        m_propertyUses.erase(found);
}

InterfaceSkinSet* InterfaceTheme::skinSet(std::int32_t itemType) const
{
    const auto found = m_skinSets.find(itemType);
    return found == m_skinSets.end() ? nullptr : found->second.get();
}

InterfaceSkinSet& InterfaceTheme::skinSetFor(std::int32_t itemType)
{
    std::shared_ptr<InterfaceSkinSet>& set = m_skinSets[itemType];
    if (!set)
        set = std::make_shared<InterfaceSkinSet>(itemType);
    return *set;
}

InterfaceSkin* InterfaceTheme::skin(std::int32_t itemType, const QString& name) const
{
    const InterfaceSkinSet* set = skinSet(itemType);
    return set ? const_cast<InterfaceSkin*>(set->skin(name)) : nullptr;
}

InterfaceSkin* InterfaceTheme::defaultSkin(std::int32_t itemType) const
{
    const auto name = m_defaultSkinNames.find(itemType);
    return name == m_defaultSkinNames.end() ? nullptr : skin(itemType, name->second);
}

bool InterfaceTheme::addSkin(std::int32_t itemType, const QString& name)
{
    InterfaceSkinSet& set = skinSetFor(itemType);
    if (set.skin(name))
        return false;
    InterfaceSkin* made = set.skin(name, true);
    const auto& definitions = SkinProperties::getPropertiesByItemType();
    const auto found = definitions.find(itemType);
    if (found == definitions.end())
        return true;
    const InterfaceSkin* fallback = defaultSkin(itemType);
    for (const auto& entry : found->second->properties) {
        if (made->hasProperty(entry.first))
            continue;
        const SkinProperty& definition = *entry.second;
        std::unique_ptr<SkinProperty> property = SkinProperty::create(definition.valueType());
        const SkinProperty* fromDefault = fallback ? fallback->property(entry.first) : nullptr;
        property->copyFrom(fromDefault ? *fromDefault : definition);
        made->setProperty(std::move(property));
    }
    return true;
}

bool InterfaceTheme::insertSkin(std::unique_ptr<InterfaceSkin>& skin)
{
    if (!skin)
        return false;
    InterfaceSkinSet& set = skinSetFor(skin->itemType());
    if (set.skin(skin->name()))
        return false;
    set.addSkin(std::move(skin));
    return true;
}

void InterfaceTheme::removeSkin(std::int32_t itemType, const QString& name)
{
    if (InterfaceSkinSet* set = skinSet(itemType))
        set->removeSkin(name);
}

void InterfaceTheme::setDefaultSkinName(std::int32_t itemType, const QString& name)
{
    m_defaultSkinNames[itemType] = name;
}

const QVariant& InterfaceTheme::themeValue(std::int32_t itemType, const QString& property) const
{
    static const QVariant invalid;
    const auto type = m_themeValues.find(itemType);
    if (type == m_themeValues.end())
        return invalid;
    const auto value = type->second.find(property);
    return value == type->second.end() ? invalid : value->second;
}

void InterfaceTheme::setThemeValue(std::int32_t itemType, const QString& property,
                                   const QVariant& value)
{
    m_themeValues[itemType][property] = value;
}

namespace {

bool sameSkinSets(const InterfaceTheme::SkinSets& a, const InterfaceTheme::SkinSets& b)
{
    if (a.size() != b.size())
        return false;
    auto theirs = b.begin();
    for (const auto& mine : a) {
        if (mine.first != theirs->first || *mine.second != *theirs->second)
            return false;
        ++theirs;
    }
    return true;
}

} // namespace

bool InterfaceTheme::operator==(const InterfaceTheme& other) const
{
    return m_name == other.m_name && m_imageSource1 == other.m_imageSource1 &&
           m_imageSource2 == other.m_imageSource2 && m_imageTables == other.m_imageTables &&
           m_propertyUses == other.m_propertyUses && sameSkinSets(m_skinSets, other.m_skinSets) &&
           m_defaultSkinNames == other.m_defaultSkinNames && m_themeValues == other.m_themeValues;
}

void InterfaceTheme::streamOut(OutStream& out) const
{
    out << m_name;
    Archive::writeValue(out, m_imageSource1);
    Archive::writeValue(out, m_imageSource2);
    for (const ImageTable& table : m_imageTables)
        Archive::writeValue(out, table);
    Archive::writeValue(out, m_propertyUses);
    out << quint32(m_skinSets.size());
    for (const auto& entry : m_skinSets)
        Archive::writeValue(out, *entry.second);
    out << quint32(m_defaultSkinNames.size());
    for (const auto& entry : m_defaultSkinNames)
        out << quint32(entry.first) << entry.second;
    out << quint32(m_themeValues.size());
    for (const auto& type : m_themeValues) {
        out << quint32(type.first) << quint32(type.second.size());
        for (const auto& value : type.second)
            out << value.first << value.second;
    }
}

void InterfaceTheme::streamIn(InStream& in)
{
    QString name;
    in >> name;
    Archive::StreamDetail::checkElement(in);
    m_name = name;
    if (in.version <= lastImageDataVersion) {
        readLegacyImages(in);
    } else {
        Archive::readValue(in, m_imageSource1);
        Archive::readValue(in, m_imageSource2);
        for (ImageTable& table : m_imageTables)
            Archive::readValue(in, table);
    }
    Archive::readValue(in, m_propertyUses);
    const quint32 sets = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < sets; ++i) {
        auto set = std::make_shared<InterfaceSkinSet>();
        Archive::readValue(in, *set);
        Archive::StreamDetail::checkElement(in);
        const std::int32_t itemType = set->itemType();
        m_skinSets[itemType] = std::move(set);
    }
    const quint32 names = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < names; ++i) {
        quint32 itemType = 0;
        QString skinName;
        in >> itemType >> skinName;
        Archive::StreamDetail::checkElement(in);
        m_defaultSkinNames[std::int32_t(itemType)] = skinName;
    }
    const quint32 types = Archive::StreamDetail::readCount(in);
    for (quint32 i = 0; i < types; ++i) {
        quint32 itemType = 0;
        in >> itemType;
        const quint32 values = Archive::StreamDetail::readCount(in);
        auto& table = m_themeValues[std::int32_t(itemType)];
        for (quint32 j = 0; j < values; ++j) {
            QString property;
            QVariant value;
            in >> property >> value;
            Archive::StreamDetail::checkElement(in);
            table.emplace(property, value);
        }
    }
}

void InterfaceTheme::readLegacyImages(InStream& in)
{
    // The images go to the load's collector under the theme's id; without one they are read
    // over.
    const std::shared_ptr<LegacyStreamedData> legacy = LegacyStreamedData::fromStream(in);
    LegacyThemeImages discarded;
    LegacyThemeImages& images =
        legacy ? legacy->themeImages[LegacyStreamedData::objectIdOf(in)] : discarded;
    Archive::readValue(in, images.image1);
    Archive::StreamDetail::checkElement(in);
    Archive::readValue(in, images.image2);
    Archive::StreamDetail::checkElement(in);
    for (LegacyThemeImages::ImageTable& table : images.tables) {
        table.clear();
        in.readOpeningTag(Archive::Codes::Map);
        const quint32 count = Archive::StreamDetail::readCount(in);
        for (quint32 i = 0; i < count; ++i) {
            quint32 index = 0;
            in >> index;
            SharedImageData image;
            Archive::readValue(in, image);
            Archive::StreamDetail::checkElement(in);
            table[std::int32_t(index)] = image;
        }
        in.readClosingTag(Archive::Codes::Map);
    }
}

InterfaceTheme* InterfaceTheme::clone() const
{
    auto* copy = new InterfaceTheme(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}

bool takeThemeValue(const InterfaceTheme& next, const InterfaceTheme* previous, int itemType,
                    const QString& name, const QVariant& current, QVariant& taken)
{
    const QVariant& offered = next.themeValue(itemType, name);
    if (!offered.isValid())
        return false;
    if (previous) {
        const QVariant& before = previous->themeValue(itemType, name);
        if (!before.isValid() || before != current)
            return false;
    }
    taken = offered;
    return true;
}
