// The readers of the fixture library's manufacturer and function tables.
#include "model/fixture_library_parser.h"

#include "model/function.h"
#include "model/manufacturer.h"

#include <QIODevice>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QRegularExpression& manufacturerLinePattern()
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(?<name>.+?)\\s*=\\s*(?<id>\\d+)(?:\\s*;\\s*ESTAId\\s*=\\s*(?<esta>[0-9a-fA-F]+))?$"));
    return pattern;
}

// The low 16 bits of a digit string of any length in the given base; the pattern has checked
// the digits.
std::uint16_t lowSixteenBits(QStringView digits, int base)
{
    std::uint32_t value = 0;
    for (const QChar c : digits) {
        const int digit =
            base == 16 && !c.isDigit() ? (c.toLower().unicode() - 'a' + 10) : c.digitValue();
        value = (value * std::uint32_t(base) + std::uint32_t(digit)) & 0xFFFFu;
    }
    return static_cast<std::uint16_t>(value);
}

template <class Read> void readTableLines(QIODevice* device, Read read)
{
    if (!device)
        return;
    QTextStream text(device);
    text.setCodec("UTF-8");
    QString line;
    while (text.readLineInto(&line))
        read(line);
}

} // namespace

bool FixtureLibraryParser::parseManufacturerLine(const QString& line,
                                                 FixtureLibraryTypes::Manufacturer& manufacturer)
{
    const QString text = line.left(line.indexOf(QLatin1String("//"))).trimmed();
    if (text.isEmpty())
        return false;
    const QRegularExpressionMatch match = manufacturerLinePattern().match(text);
    if (!match.hasMatch())
        return false;
    manufacturer.id = lowSixteenBits(match.capturedView(QStringLiteral("id")), 10);
    const QString esta = QStringLiteral("esta");
    manufacturer.estaId = match.capturedStart(esta) < 0
                              ? FixtureLibraryTypes::Manufacturer::noEstaId
                              : lowSixteenBits(match.capturedView(esta), 16);
    manufacturer.name = match.captured(QStringLiteral("name"));
    return true;
}

void FixtureLibraryParser::parseManufacturers(QIODevice* device,
                                              const ManufacturerCallback& callback)
{
    readTableLines(device, [&callback](const QString& line) {
        FixtureLibraryTypes::Manufacturer manufacturer;
        if (parseManufacturerLine(line, manufacturer))
            callback(manufacturer);
    });
}

void FixtureLibraryParser::parseFunctions(QIODevice* device, const FunctionCallback& callback)
{
    readTableLines(device, [&callback](const QString& line) {
        Function function;
        if (Function::parseListLine(line, function))
            callback(function);
    });
}
