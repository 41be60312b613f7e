// Shared helpers of the fixture library tests: definition texts that pass the model checks, a
// library over three temporary folders, scrambled files and the collected load errors.
#pragma once

#include "fixture_library/fixture_library.h"
#include "fixture_library/unscramble_library_file.h"

#include "zelkor_core/multiple_annotated_message_handler.h"

#include "support/test_data_dir.h"
#include "support/test_files.h"

#include <QDir>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace LibraryTest {

struct Definition
{
    QString name = QStringLiteral("Par");
    int manufacturer = 1;
    int model = 2;
    int mode = 0;
    QString uuid;
    QStringList extra;
    // Cyan, magenta, yellow and amber beside the intensity: a model the legacy conversion takes.
    bool legacyColours = false;
};

// A definition text: one element with an intensity parameter (and the legacy colours).
inline QByteArray definitionText(const Definition& definition)
{
    QStringList lines = {QStringLiteral("fixture = ") + definition.name,
                         QStringLiteral("manuid = %1").arg(definition.manufacturer),
                         QStringLiteral("modelid = %1").arg(definition.model),
                         QStringLiteral("modeid = %1").arg(definition.mode),
                         QStringLiteral("class = led"),
                         QStringLiteral("dimensions = 20x20")};
    if (!definition.uuid.isEmpty())
        lines << QStringLiteral("uuid = ") + definition.uuid;
    lines << definition.extra;
    lines << QStringLiteral("patchgroup = intensity") << QStringLiteral("element = Cell");
    QStringList functions = {QStringLiteral("Intensity")};
    if (definition.legacyColours)
        functions << QStringLiteral("Cyan") << QStringLiteral("Magenta") << QStringLiteral("Yellow")
                  << QStringLiteral("Amber");
    for (const QString& function : functions)
        lines << QStringLiteral("parameter = ") + function << QStringLiteral("type = ltp8bit")
              << QStringLiteral("range = 0, 255, %");
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

inline QString projectDefinitionsFolder()
{
    return QDir::cleanPath(
        testDataPath(QStringLiteral("../../resources/fixture_library/definitions")));
}

inline QByteArray scrambled(const QByteArray& bytes)
{
    return unscrambleLibraryBytes(bytes);
}

// The standard function table, as the built-in library's functions.txt lists it.
inline QByteArray standardFunctions()
{
    return "Intensity = i\nCyan = c\nMagenta = c\nYellow = c\nColour Temperature = c\n"
           "Amber = a\nWhite = a\nStrobe = i\nPan = p\nTilt = p\nColour Mode = c\nColour = c\n"
           "Colour Mode 2 = c\nColour 2 = c\nGobo Mode = b\nGobo = b\nGobo <> Mode = b\n"
           "Gobo <> = b\nGobo Mode 2 = b\nGobo 2 = b\nGobo <> Mode 2 = b\nGobo <> 2 = b\n"
           "Iris = s\nWarm White = a\nCool White = a\nHue = a\nSaturation = a\nBrightness = a\n";
}

// A library over three folders of one temporary folder: system/, user/ and downloads/.
class LibraryFolders
{
public:
    LibraryFolders()
    {
        EXPECT_TRUE(root.isValid());
        // Tables in the system folder, as the installed application has them.
        write(QStringLiteral("system/fixtures/functions.txt"), standardFunctions());
        write(QStringLiteral("system/fixtures/manufacturers.txt"),
              "Generic = 0\nAcme = 1\nCustom = 100\nTemplate = 800\n");
    }

    QString path(const QString& relative) const
    {
        return root.path() + QLatin1Char('/') + relative;
    }
    QString systemFolder() const { return path(QStringLiteral("system")); }
    QString userFolder() const { return path(QStringLiteral("user")); }
    QString downloadsFolder() const { return path(QStringLiteral("downloads")); }

    QString write(const QString& relative, const QByteArray& bytes) const
    {
        return TestFiles::writeFile(path(relative), bytes);
    }

    std::unique_ptr<FixtureLibrary> makeLibrary() const
    {
        return std::make_unique<FixtureLibrary>(systemFolder(), userFolder(), downloadsFolder());
    }

    // A new library, loaded, with its errors in `errors`.
    std::unique_ptr<FixtureLibrary> load()
    {
        errors = MultipleAnnotatedMessageHandler();
        std::unique_ptr<FixtureLibrary> library = makeLibrary();
        library->load(&errors);
        return library;
    }

    QTemporaryDir root;
    MultipleAnnotatedMessageHandler errors;
};

// Keys of the project's own definitions.
inline const FixtureModelKey dimmerKey(0, 5, 0);
inline const FixtureModelKey rgbKey(0, 13, 0);
inline const FixtureModelKey rgbaKey(0, 11, 0);
inline const FixtureModelKey rgbaTwinKey(0, 11, 64);

// The project's own definition texts (the built-in library's sources), by file name.
inline QStringList projectDefinitionNames()
{
    return QDir(projectDefinitionsFolder())
        .entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
}

inline QByteArray projectDefinition(const QString& fileName)
{
    return TestFiles::readFile(projectDefinitionsFolder() + QLatin1Char('/') + fileName);
}

// Copies every project definition below `relative` in the folders' root.
inline void installProjectDefinitions(const LibraryFolders& folders, const QString& relative)
{
    for (const QString& name : projectDefinitionNames())
        folders.write(relative + QLatin1Char('/') + name, projectDefinition(name));
}

// All project definitions in one packed built-in library of the system folder.
inline void packProjectDefinitions(const LibraryFolders& folders)
{
    QByteArray all;
    for (const QString& name : projectDefinitionNames())
        all += projectDefinition(name);
    folders.write(QStringLiteral("system/fixtures/fixture_library.dat"), scrambled(all));
}

inline FixtureLibrary::LoadErrorLocation locationOf(const AnnotatedMessage& message)
{
    return message.annotation.value<FixtureLibrary::LoadErrorLocation>();
}

// Fails the test once for every collected load error.
inline void expectNoLoadErrors(const MultipleAnnotatedMessageHandler& errors)
{
    for (const AnnotatedMessage& error : errors.messages())
        ADD_FAILURE() << error.message.toStdString() << " at "
                      << locationOf(error).location.toStdString();
}

} // namespace LibraryTest
