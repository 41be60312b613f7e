#include "fixture_library/kinet_power_supply_library.h"

#include "fixture_library/fixture_library_resources.h"

#include "model/kinet_power_supply.h"

#include "archive/object_iterator.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>

#include <boost/tokenizer.hpp>

#include <set>
#include <string>

namespace {

// Fields 2 to 4: unsigned decimal; anything else (also a number too large for the field) is 0.
std::uint32_t unsignedField(const QString& text, std::uint32_t maximum)
{
    bool ok = false;
    const uint value = text.toUInt(&ok, 10);
    return ok && value <= maximum ? value : 0;
}

// The codes of one field: "0xhhhh" or the inclusive range "0xhhhh-0xhhhh".
void collectCodes(const QString& field, std::set<std::uint16_t>& codes)
{
    static const QRegularExpression pattern(
        QStringLiteral("0x([0-9a-fA-F]{4,4})(?:-0x([0-9a-fA-F]{4,4}))?"));
    const QRegularExpressionMatch match = pattern.match(field);
    if (!match.hasMatch())
        return;
    const uint first = match.captured(1).toUInt(nullptr, 16);
    const uint last = match.captured(2).isEmpty() ? first : match.captured(2).toUInt(nullptr, 16);
    for (uint code = first; code <= last; ++code)
        codes.insert(static_cast<std::uint16_t>(code));
}

// Comma-separated fields with double-quote quoting and backslash escapes; false for a line the
// tokenizer refuses (a bad escape or an open quote).
bool splitFields(const QString& line, QStringList& fields)
{
    const std::string text = line.toStdString();
    using Separator = boost::escaped_list_separator<char>;
    try {
        boost::tokenizer<Separator> tokens(text, Separator('\\', ',', '"'));
        for (const std::string& token : tokens)
            fields << QString::fromStdString(token).trimmed();
    } catch (const boost::escaped_list_error&) {
        return false;
    }
    return true;
}

} // namespace

KinetPowerSupplyLibrary::KinetPowerSupplyLibrary(const QString& path)
{
    registerFixtureLibraryResources();
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        load(&file);
        file.close();
    }
}

QString KinetPowerSupplyLibrary::normalisedName(const QString& name)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]"));
    return name.toLower().remove(others);
}

void KinetPowerSupplyLibrary::load(QIODevice* device)
{
    beginResetModel();
    m_types.clear();
    m_serialIndex.clear();
    m_nameIndex.clear();
    m_builtInCount = 0;
    QTextStream stream(device);
    stream.setCodec("UTF-8");
    for (QString line = stream.readLine(); !line.isNull(); line = stream.readLine())
        readLine(line);
    m_builtInCount = static_cast<std::uint32_t>(m_types.size());
    endResetModel();
}

void KinetPowerSupplyLibrary::readLine(const QString& line)
{
    // A comment starts in the first column; an indented "//" line is read as a record.
    if (line.startsWith(QLatin1String("//")))
        return;
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return;
    QStringList fields;
    if (!splitFields(trimmed, fields) || fields.size() < 4)
        return;
    const KinetPowerSupplyType type(fields[0], unsignedField(fields[1], 0xFFFFFFFFu),
                                    static_cast<std::uint8_t>(unsignedField(fields[2], 0xFF)),
                                    unsignedField(fields[3], 0xFFFFFFFFu) != 0);
    std::set<std::uint16_t> codes;
    for (int n = 4; n < fields.size(); ++n)
        collectCodes(fields[n], codes);
    const QString key = normalisedName(type.name);
    if (m_nameIndex.count(key) != 0)
        return;
    const int row = static_cast<int>(m_types.size());
    m_types.push_back(type);
    for (std::uint16_t code : codes)
        m_serialIndex[code] = row;
    m_nameIndex[key] = row;
}

QModelIndex KinetPowerSupplyLibrary::indexForName(const QString& name) const
{
    const auto found = m_nameIndex.find(normalisedName(name));
    return found == m_nameIndex.end() ? QModelIndex() : index(found->second, 0);
}

QModelIndex KinetPowerSupplyLibrary::indexForSerial(std::uint16_t code) const
{
    const auto found = m_serialIndex.find(code);
    return found == m_serialIndex.end() ? QModelIndex() : index(found->second, 0);
}

void KinetPowerSupplyLibrary::addType(const KinetPowerSupplyType& type)
{
    if (indexForName(type.name).isValid())
        return;
    const int row = static_cast<int>(m_types.size());
    beginInsertRows(QModelIndex(), row, row);
    m_types.push_back(type);
    m_nameIndex[normalisedName(type.name)] = row;
    endInsertRows();
}

void KinetPowerSupplyLibrary::addProjectTypes()
{
    Archive::ObjectIterator<KinetPowerSupply> supplies;
    while (supplies.next())
        addType(supplies.get()->type());
}

void KinetPowerSupplyLibrary::removeProjectTypes()
{
    const int count = static_cast<int>(m_types.size());
    const int first = static_cast<int>(m_builtInCount);
    if (count <= first)
        return;
    beginRemoveRows(QModelIndex(), first, count - 1);
    m_types.resize(m_builtInCount);
    for (auto entry = m_nameIndex.begin(); entry != m_nameIndex.end();) {
        if (entry->second >= first)
            entry = m_nameIndex.erase(entry);
        else
            ++entry;
    }
    endRemoveRows();
}

const KinetPowerSupplyType* KinetPowerSupplyLibrary::typeAt(int row) const
{
    if (row < 0 || static_cast<std::size_t>(row) >= m_types.size())
        return nullptr;
    return &m_types[static_cast<std::size_t>(row)];
}

int KinetPowerSupplyLibrary::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_types.size());
}

QVariant KinetPowerSupplyLibrary::data(const QModelIndex& index, int role) const
{
    const KinetPowerSupplyType* type =
        index.isValid() && index.column() == 0 && index.model() == this ? typeAt(index.row())
                                                                        : nullptr;
    if (!type)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case NameRole:
        return type->name;
    case PortCountRole:
        return QVariant::fromValue(static_cast<uint>(type->portCount));
    case ProtocolVersionRole:
        return static_cast<int>(type->protocolVersion);
    case ChromasicRole:
        return type->chromasic;
    default:
        return QVariant();
    }
}

QVariant KinetPowerSupplyLibrary::headerData(int, Qt::Orientation, int) const
{
    return QVariant();
}
