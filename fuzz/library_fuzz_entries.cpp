#include "library_fuzz_entries.h"

#include "fixture_library/fixture_library.h"

#include "model/fixture_library_parser.h"
#include "model/function.h"
#include "model/manufacturer.h"

#include <QBuffer>
#include <QByteArray>

namespace {

QByteArray fuzzInput(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// A library with the standard functions, the hue-table functions, two manufacturers and one
// model to alias, built once; the fuzzed definitions are parsed against it and never stored.
FixtureLibrary& fuzzLibrary()
{
    static FixtureLibrary* library = [] {
        auto* made = new FixtureLibrary(QString(), QString(), QString());
        QByteArray tables =
            "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\nColour Temperature = c\n"
            "Amber = a\nWhite = a\nStrobe = i\nPan = p\nTilt = p\nColour Mode = c\n"
            "Colour = c\nColour Mode 2 = c\nColour 2 = c\nGobo Mode = b\nGobo = b\n"
            "Gobo <> Mode = b\nGobo <> = b\nGobo Mode 2 = b\nGobo 2 = b\nGobo <> Mode 2 = b\n"
            "Gobo <> 2 = b\nIris = s\nWarm White = a\nCool White = a\nHue = a\n"
            "Saturation = a\nBrightness = a\nHue Table 0 = a\nHue Table 1 = a\n"
            "Hue Table 2 = a\nHue Table 3 = a\nBeam Fx <> = b\n";
        QBuffer functions(&tables);
        functions.open(QIODevice::ReadOnly);
        made->loadFunctions(&functions);
        QByteArray manufacturers = "Generic = 0\nAcme = 1;ESTAId=1a2b\nCustom = 100\n";
        QBuffer table(&manufacturers);
        table.open(QIODevice::ReadOnly);
        made->loadManufacturers(&table);
        QByteArray base = "fixture = Base\nmanuid = 1\nmodelid = 2\nclass = led\n"
                          "dimensions = 20x20\npatchgroup = g\nelement = e\n"
                          "parameter = Intensity\ntype = ltp8bit\nrange = 0, 255, %\n";
        made->loadPackedLibrary(base, 0, FixtureLibraryTypes::BuiltIn, nullptr);
        return made;
    }();
    return *library;
}

} // namespace

int fuzzManufacturerTable(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = fuzzInput(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    std::size_t count = 0;
    FixtureLibraryParser::parseManufacturers(
        &device, [&count](const FixtureLibraryTypes::Manufacturer& manufacturer) {
            // Every record comes from one line of the input.
            if (manufacturer.name.isEmpty())
                __builtin_trap();
            ++count;
        });
    if (count > size)
        __builtin_trap();
    return 0;
}

int fuzzFunctionTable(const std::uint8_t* data, std::size_t size)
{
    QByteArray bytes = fuzzInput(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    FunctionList list;
    FixtureLibraryParser::parseFunctions(&device, [&list](const Function& function) {
        if (function.name().isEmpty() || function.category() == 0)
            __builtin_trap();
        list.addFunction(function);
    });
    if (std::size_t(list.count()) > size)
        __builtin_trap();
    return 0;
}

int fuzzFixtureDefinition(const std::uint8_t* data, std::size_t size)
{
    FixtureLibrary& library = fuzzLibrary();
    QByteArray bytes = fuzzInput(data, size);
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    const QString path = QStringLiteral("fuzz.dat");
    std::optional<FixtureModel> model =
        library.loadFixtureModel(&device, FixtureLibraryTypes::Downloaded, &path, true, nullptr);
    if (model) {
        // A model that loaded answers its queries without crashing.
        model->patchGroupFootprint();
        model->needsLegacyConversion();
        FixtureModel twin = *model;
        twin.convertToHueTables(library.functions());
    }
    return 0;
}
