#include "model/function.h"

#include "model/well_known_function.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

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

// Bit indexes: 0 i, 1 p, 2 c, 3 b, 4 s, 7 a.
const WellKnownEntry wellKnown[WellKnownFunctionCount] = {{0, "Intensity", 0},
                                                          {1, "Cyan", 2},
                                                          {2, "Magenta", 2},
                                                          {3, "Yellow", 2},
                                                          {4, "Colour Temperature", 2},
                                                          {5, "Amber", 7},
                                                          {6, "White", 7},
                                                          {7, "Strobe", 0},
                                                          {8, "Pan", 1},
                                                          {9, "Tilt", 1},
                                                          {10, "Colour Mode", 2},
                                                          {11, "Colour", 2},
                                                          {12, "Colour Mode 2", 2},
                                                          {13, "Colour 2", 2},
                                                          {14, "Gobo Mode", 3},
                                                          {15, "Gobo", 3},
                                                          {16, "Gobo <> Mode", 3},
                                                          {17, "Gobo <>", 3},
                                                          {18, "Gobo Mode 2", 3},
                                                          {19, "Gobo 2", 3},
                                                          {20, "Gobo <> Mode 2", 3},
                                                          {21, "Gobo <> 2", 3},
                                                          {22, "Iris", 4},
                                                          {23, "Warm White", 7},
                                                          {24, "Cool White", 7},
                                                          {25, "Hue", 7},
                                                          {26, "Saturation", 7},
                                                          {27, "Brightness", 7}};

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
