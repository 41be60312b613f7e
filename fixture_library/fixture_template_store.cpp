#include "fixture_library/fixture_template_store.h"

#include "fixture_library/fixture_library.h"
#include "fixture_library/fixture_template_builder.h"
#include "fixture_library/fixture_template_parser.h"
#include "fixture_library/fixture_template_writer.h"

#include "zelkor_core/debug_print.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The record of a file that cannot be opened.
FixtureTemplateParameters unreadableTemplateRecord()
{
    FixtureTemplateParameters parameters;
    parameters.elementWidth = 0;
    parameters.elementHeight = 0;
    parameters.array = CellGridLayout();
    return parameters;
}

struct ReadTemplate
{
    FixtureTemplateParameters parameters = unreadableTemplateRecord();
    // The file was opened and read to its end without an XML error.
    bool readWhole = false;
};

bool readTemplateInto(const QString& path, const FixtureLibrary* library,
                      FixtureTemplateBuilder& builder, bool* readWhole)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FixtureTemplateParser parser(library);
    const bool ok = parser.load(&file, builder, QString()).ok;
    if (readWhole)
        *readWhole = ok;
    return true;
}

ReadTemplate readTemplate(const QString& path, const FixtureLibrary* library)
{
    ReadTemplate result;
    FixtureTemplateBuilder builder;
    builder.blockSignals(true);
    if (readTemplateInto(path, library, builder, &result.readWhole))
        result.parameters = builder.parameters();
    return result;
}

// A template name as one file name inside the folder: path separators become "_".
QString templateFileBase(const QString& name)
{
    QString base = name;
    base.replace(QLatin1Char('/'), QLatin1Char('_'));
    base.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return base;
}

QString newTemplatePath(const QString& templatesFolder, const QString& name)
{
    QDir folder(templatesFolder);
    if (!folder.exists() && !folder.mkpath(QStringLiteral(".")))
        return QString();
    const QString base = templateFileBase(name);
    QString fileName = base + QLatin1String(".xml");
    for (int number = 1; folder.exists(fileName); ++number)
        fileName = QStringLiteral("%1_%2.xml").arg(base).arg(number);
    return folder.absolutePath() + QLatin1Char('/') + fileName;
}

void reportSaveError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

QString fixtureTemplatesFolder(const QString& userLibraryFolder)
{
    return userLibraryFolder + QLatin1String("/Fixture Templates");
}

void loadFixtureTemplates(FixtureLibrary& library, const QString& templatesFolder)
{
    QDir folder(templatesFolder);
    if (templatesFolder.isEmpty() || !folder.exists())
        return;
    const QFileInfoList files =
        folder.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const QString path = file.absoluteFilePath();
        ReadTemplate read = readTemplate(path, &library);
        if (read.parameters.uuid.isNull()) {
            read.parameters.uuid = QUuid::createUuid();
            // Only a file read whole is rewritten: one that is malformed keeps its content.
            if (read.readWhole)
                saveFixtureTemplate(&library, read.parameters, path, templatesFolder);
        }
        library.addTemplate(read.parameters, path);
    }
}

FixtureTemplateParameters loadFixtureTemplate(const QString& path, const FixtureLibrary* library)
{
    return readTemplate(path, library).parameters;
}

bool loadFixtureTemplateInto(const QString& path, const FixtureLibrary* library,
                             FixtureTemplateBuilder& builder)
{
    return readTemplateInto(path, library, builder, nullptr);
}

QString saveFixtureTemplate(const FixtureLibrary* library,
                            const FixtureTemplateParameters& parameters, const QString& path,
                            const QString& templatesFolder, QString* error)
{
    // Checked before anything is written, so that a refused record leaves no file.
    const QString refusal = FixtureTemplateWriter::checkParameters(parameters);
    if (!refusal.isEmpty()) {
        _gDebugPrint("Error: %s\n", qUtf8Printable(refusal));
        reportSaveError(error, refusal);
        return QString();
    }
    const QString target =
        path.isEmpty() ? newTemplatePath(templatesFolder, parameters.name) : path;
    if (target.isEmpty()) {
        reportSaveError(error,
                        QCoreApplication::translate("FixtureTemplateWriter",
                                                    "The templates folder cannot be created."));
        return QString();
    }
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly)) {
        _gDebugPrint("Error: cannot open destination file\n");
        reportSaveError(error, QCoreApplication::translate("FixtureTemplateWriter",
                                                           "Error: cannot open destination file"));
        return QString();
    }
    FixtureTemplateWriter writer(library);
    if (!writer.save(&file, parameters) || !file.commit()) {
        file.cancelWriting();
        reportSaveError(error,
                        QCoreApplication::translate("FixtureTemplateWriter",
                                                    "The fixture template could not be written."));
        return QString();
    }
    return target;
}
