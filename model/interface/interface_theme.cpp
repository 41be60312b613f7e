#include "model/interface/interface_theme.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <stdexcept>

namespace {

const Archive::ModelFactoryRegistrar
    interfaceThemeRegistrar(InterfaceTheme::staticTypeCode(),
                            &Archive::newInstance<InterfaceTheme, Archive::ObjectBase>);

// The newest archive version that stores the theme images as image data.
constexpr quint16 lastImageDataVersion = 694;
constexpr int imageDataCode = 158;
constexpr int sharedImageDataCode = 159;

const InterfaceTheme::ImageTable& emptyThemeImageTable()
{
    static const InterfaceTheme::ImageTable empty;
    return empty;
}

// One shared image of an old archive: bytes, digest and number, read over.
void skipSharedImageData(InStream& in)
{
    in.readOpeningTag(sharedImageDataCode);
    in.readOpeningTag(imageDataCode);
    QByteArray bytes;
    QByteArray md5;
    qint32 number = 0;
    in >> bytes >> md5 >> number;
    Archive::StreamDetail::checkElement(in);
    in.readClosingTag(imageDataCode);
    in.readClosingTag(sharedImageDataCode);
}

} // namespace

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

bool InterfaceTheme::operator==(const InterfaceTheme& other) const
{
    return m_name == other.m_name && m_imageSource1 == other.m_imageSource1 &&
           m_imageSource2 == other.m_imageSource2 && m_imageTables == other.m_imageTables &&
           m_propertyUses == other.m_propertyUses &&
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
    out << quint32(0); // skin sets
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
    if (Archive::StreamDetail::readCount(in) != 0)
        throw std::runtime_error("Interface skin sets cannot be read");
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
    skipSharedImageData(in);
    skipSharedImageData(in);
    for (std::size_t table = 0; table < imageTableCount; ++table) {
        in.readOpeningTag(Archive::Codes::Map);
        const quint32 count = Archive::StreamDetail::readCount(in);
        for (quint32 i = 0; i < count; ++i) {
            quint32 index = 0;
            in >> index;
            skipSharedImageData(in);
        }
        in.readClosingTag(Archive::Codes::Map);
    }
}

InterfaceTheme* InterfaceTheme::clone() const
{
    return new InterfaceTheme(*this);
}
