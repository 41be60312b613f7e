#include "model/function.h"

#include "model/well_known_function.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

const char* const letters = "ipcbsmla";

const Archive::ModelFactoryRegistrar
    functionRegistrar(Function::staticTypeCode(),
                      &Archive::newInstance<Function, Archive::ObjectBase>);

struct WellKnownEntry
{
    int number;
    const char* name;
    int categoryBitIndex;
};

// Bit indexes: 0 i, 1 p, 2 c, 3 b, 4 s, 7 a. The names are the stored keys that definitions and
// projects use; the user interface shows them translated in the context "Function".
const WellKnownEntry wellKnown[WellKnownFunctionCount] = {
    {0, QT_TRANSLATE_NOOP("Function", "Intensity"), 0},
    {1, QT_TRANSLATE_NOOP("Function", "Cyan"), 2},
    {2, QT_TRANSLATE_NOOP("Function", "Magenta"), 2},
    {3, QT_TRANSLATE_NOOP("Function", "Yellow"), 2},
    {4, QT_TRANSLATE_NOOP("Function", "Colour Temperature"), 2},
    {5, QT_TRANSLATE_NOOP("Function", "Amber"), 7},
    {6, QT_TRANSLATE_NOOP("Function", "White"), 7},
    {7, QT_TRANSLATE_NOOP("Function", "Strobe"), 0},
    {8, QT_TRANSLATE_NOOP("Function", "Pan"), 1},
    {9, QT_TRANSLATE_NOOP("Function", "Tilt"), 1},
    {10, QT_TRANSLATE_NOOP("Function", "Colour Mode"), 2},
    {11, QT_TRANSLATE_NOOP("Function", "Colour"), 2},
    {12, QT_TRANSLATE_NOOP("Function", "Colour Mode 2"), 2},
    {13, QT_TRANSLATE_NOOP("Function", "Colour 2"), 2},
    {14, QT_TRANSLATE_NOOP("Function", "Gobo Mode"), 3},
    {15, QT_TRANSLATE_NOOP("Function", "Gobo"), 3},
    {16, QT_TRANSLATE_NOOP("Function", "Gobo <> Mode"), 3},
    {17, QT_TRANSLATE_NOOP("Function", "Gobo <>"), 3},
    {18, QT_TRANSLATE_NOOP("Function", "Gobo Mode 2"), 3},
    {19, QT_TRANSLATE_NOOP("Function", "Gobo 2"), 3},
    {20, QT_TRANSLATE_NOOP("Function", "Gobo <> Mode 2"), 3},
    {21, QT_TRANSLATE_NOOP("Function", "Gobo <> 2"), 3},
    {22, QT_TRANSLATE_NOOP("Function", "Iris"), 4},
    {23, QT_TRANSLATE_NOOP("Function", "Warm White"), 7},
    {24, QT_TRANSLATE_NOOP("Function", "Cool White"), 7},
    {25, QT_TRANSLATE_NOOP("Function", "Hue"), 7},
    {26, QT_TRANSLATE_NOOP("Function", "Saturation"), 7},
    {27, QT_TRANSLATE_NOOP("Function", "Brightness"), 7}};

const QRegularExpression& linePattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(.+?)\\s*=\\s*([%1])\\s*$").arg(QLatin1String(letters)));
    return pattern;
}

unsigned legacyNumber(InStream& in)
{
    QVariant value;
    in >> value;
    return value.toUInt();
}

} // namespace

QString Function::categoryLetters()
{
    return QLatin1String(letters);
}

std::uint8_t Function::categoryBit(QChar letter)
{
    const int position = categoryLetters().indexOf(letter);
    return position < 0 ? 0 : static_cast<std::uint8_t>(1u << position);
}

QString Function::wellKnownName(int number)
{
    if (number < 0 || number >= int(WellKnownFunctionCount))
        return QString();
    return QLatin1String(wellKnown[number].name);
}

QString Function::displayName(const QString& name)
{
    for (const WellKnownEntry& entry : wellKnown) {
        if (name == QLatin1String(entry.name))
            return QCoreApplication::translate("Function", entry.name);
    }
    return name;
}

std::uint8_t Function::wellKnownCategory(int number)
{
    if (number < 0 || number >= int(WellKnownFunctionCount))
        return 0;
    return static_cast<std::uint8_t>(1u << wellKnown[number].categoryBitIndex);
}

bool Function::parseListLine(const QString& line, Function& function)
{
    const QString text = line.left(line.indexOf(QLatin1String("//"))).trimmed();
    if (text.isEmpty())
        return false;
    const QRegularExpressionMatch match = linePattern().match(text);
    if (!match.hasMatch())
        return false;
    function = Function(match.captured(1), categoryBit(match.captured(2).at(0)));
    return true;
}

void Function::streamIn(InStream& in)
{
    quint8 stored = 0;
    in >> m_name >> stored;
    m_category = stored;
    if (in.version < 185)
        readLegacyCategory(in);
    Archive::StreamDetail::checkElement(in);
}

void Function::readLegacyCategory(InStream& in)
{
    const unsigned first = legacyNumber(in);
    const unsigned second = legacyNumber(in);
    const unsigned third = second != 5 ? legacyNumber(in) : 0;
    if (first == 0 && in.version >= 6 && in.version <= 184)
        m_category = CategoryIntensity;
    else if ((second == 5 || third == 6) && in.version < 179)
        m_category = CategoryAdditive;
}

void Function::streamOut(OutStream& out) const
{
    out << m_name << static_cast<quint8>(m_category);
}

Function* Function::clone() const
{
    auto* copy = new Function(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
