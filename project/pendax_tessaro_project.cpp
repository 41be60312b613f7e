#include "project/pendax_tessaro_project.h"

#include "project/cached_data_removal.h"
#include "project/controller_save_entries.h"
#include "project/flavour_definition.h"
#include "project/pendax_project_resource_manager.h"
#include "project/project_file_names.h"
#include "project/save_colour_source.h"

#include "model/programming/colour_data_state.h"
#include "model/project_properties.h"
#include "model/project_provenance.h"
#include "model/project_replication.h"

#include "archive/archive_exception.h"
#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include "zelkor_core/app/app_user_interface.h"
#include "zelkor_core/io/file_archive.h"
#include "zelkor_core/progress_handler.h"
#include "zelkor_core/progress_stage.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QTemporaryDir>

PendaxTessaroProject::PendaxTessaroProject(const FlavourDefinition& flavour, bool keepFolder)
    : PendaxEditorProject(productKind, std::uint8_t(flavour.flavourCode()), keepFolder),
      m_flavour(flavour)
{
}

PendaxTessaroProject::~PendaxTessaroProject() = default;

int PendaxTessaroProject::prepareExistingFolder(const QString& folderPath, QString& errorText)
{
    const QStringList cached = {QString(projectDatabaseFolderName),
                                QStringLiteral("custom_certificate")};
    return removeCachedData(folderPath, cached, errorText) ? 1 : 0;
}

namespace {

const char* const tessaroContext = "PendaxTessaroProject";

QString tessaroText(const char* text)
{
    return QCoreApplication::translate(tessaroContext, text);
}

constexpr int unrestrictedEditionCode = 1;
constexpr int controllerCueListArrayBase = 100;

bool replaceFolderEntry(const QString& target, const QString& source)
{
    if (QFileInfo::exists(target) && !QDir(target).removeRecursively())
        return false;
    if (!QFileInfo(source).isDir())
        return true;
    QDir().mkpath(target);
    bool ok = true;
    QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString copy = target + QLatin1Char('/') + QDir(source).relativeFilePath(path);
        if (it.fileInfo().isDir())
            ok = QDir().mkpath(copy) && ok;
        else
            ok = QFile::copy(path, copy) && ok;
    }
    return ok;
}

} // namespace

bool PendaxTessaroProject::shouldBreakLock()
{
    if (!m_userInterface)
        return false;
    AppUserInterface::Choice choice;
    choice.icon = AppUserInterface::Warning;
    choice.title = tessaroText("Project is locked");
    choice.text = tessaroText("This project is open in another instance of %1. Do you want to "
                              "break the lock?")
                      .arg(QStringLiteral("Tessaro"));
    choice.informativeText =
        tessaroText("Only break the lock if you are sure that the project is not in use. "
                    "Otherwise, this could lead to corruption of the project if another "
                    "application is editing it.");
    choice.buttons = {AppUserInterface::BreakLock, AppUserInterface::Cancel};
    choice.defaultButton = AppUserInterface::Cancel;
    return m_userInterface->ask(choice) == AppUserInterface::BreakLock;
}

int PendaxTessaroProject::readHeader(QIODevice& device, QString& errorText)
{
    int result = PendaxEditorProject::readHeader(device, errorText);
    if (result <= 0)
        return result;
    const QString refusal = tessaroText("%1 cannot open %2 projects");
    if (header().productKind != productKind) {
        errorText =
            refusal.arg(QStringLiteral("Veloran Tessaro"), QStringLiteral("Veloran Schemora"));
        result = -1;
    }
    const unsigned running = unsigned(m_flavour.flavourCode());
    const bool skipEditionCheck = m_developerMode && running == unrestrictedEditionCode;
    if (!skipEditionCheck && header().editionCode != running) {
        errorText =
            refusal.arg(productNameForCode(running), productNameForCode(header().editionCode));
        result = -1;
    }
    return result;
}

ProjectSaveOptions PendaxTessaroProject::wholeProjectOptions() const
{
    ProjectSaveOptions options;
    if (const auto properties = Archive::ConstObjectPtr<ProjectProperties>::find(
            ProjectProperties::singletonId, databaseId()))
        options.resourceMask = properties->resourceCategoryMask();
    return options;
}

bool PendaxTessaroProject::writeContents(QIODevice& device, void* argument,
                                         ProgressHandler* progress)
{
    const ProjectSaveOptions options = wholeProjectOptions();
    qint64 written = 0;
    const bool ok = writeBody(options, device, written, progress);
    if (ok && argument)
        *static_cast<qint64*>(argument) = written;
    return ok;
}

bool PendaxTessaroProject::exportProject(const ProjectSaveOptions& options, QIODevice& device,
                                         const DataFileHeader* header, qint64& bytesWritten,
                                         ProgressHandler* progress)
{
    if (header && !writeDataFileHeader(*header, device))
        return false;
    return writeBody(options, device, bytesWritten, progress);
}

bool PendaxTessaroProject::addControllerDatabase(FileArchive& archive, std::int32_t controllerId,
                                                 ProgressHandler* progress, bool& failed)
{
    const QString database =
        workingFolderPath() + QLatin1Char('/') + QString(projectDatabaseFolderName);
    const QStringList files =
        QDir(database).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    QStringList copied;
    for (const QString& file : files)
        if (file != QStringLiteral("cuelist.quib"))
            copied.append(file);
    if (progress)
        progress->beginStage(quint64(copied.size()) + 1);
    ProgressStage stage(progress);
    for (const QString& file : copied) {
        if (!archive.addPath(database + QLatin1Char('/') + file,
                             QString(projectDatabaseFolderName) + QLatin1Char('/') + file))
            failed = true;
        if (progress && progress->isCancelled())
            return false;
        if (progress)
            progress->advance(1);
    }
    // The controller's cue list is written alone into a scratch folder and added under the
    // name every controller reads.
    QTemporaryDir scratch(workingFolderPath() + QStringLiteral("/cuelist-XXXXXX"));
    try {
        const auto arrayId = Archive::ArrayId(controllerCueListArrayBase + controllerId);
        Archive::Database::exportArray(arrayId, scratch.path(), databaseId());
        const QStringList written = QDir(scratch.path()).entryList(QDir::Files);
        if (written.size() != 1 ||
            !archive.addPath(scratch.path() + QLatin1Char('/') + written.front(),
                             QString(projectDatabaseFolderName) + QStringLiteral("/cuelist.quib")))
            failed = true;
    } catch (const Archive::archive_exception&) {
        failed = true;
    }
    if (progress && progress->isCancelled())
        return false;
    if (progress)
        progress->advance(1);
    return true;
}

bool PendaxTessaroProject::writeBody(const ProjectSaveOptions& options, QIODevice& device,
                                     qint64& bytesWritten, ProgressHandler* progress)
{
    FileArchive archive;
    const qint64 start = device.pos();
    if (!archive.openWriter(&device, FileArchive::GzipTar))
        return false;
    const bool whole = options.controllerId == ProjectSaveOptions::wholeProject;
    static const qint64 wholeWeights[] = {2, 1, 1};
    static const qint64 controllerWeights[] = {2, 1, 1, 1, 1};
    ProgressStage stage(progress);
    const auto cancelled = [progress] { return progress && progress->isCancelled(); };
    const auto advance = [progress] {
        if (progress)
            progress->advance(1);
    };
    if (progress) {
        progress->setText(tessaroText("Saving project"));
        ProgressHandler::WeightRecord weights;
        weights.weights = whole ? wholeWeights : controllerWeights;
        weights.count = whole ? 3 : 5;
        progress->beginStageWithRecord(weights);
        progress->setDetail(tessaroText("Saving archive..."));
    }
    bool failed = false;
    const QString folder = workingFolderPath() + QLatin1Char('/');
    if (whole) {
        if (!archive.addPath(folder + QString(projectDatabaseFolderName),
                             QString(projectDatabaseFolderName)))
            failed = true;
    } else if (!addControllerDatabase(archive, options.controllerId, progress, failed)) {
        return false;
    }
    if (cancelled())
        return false;
    advance();
    if (progress)
        progress->setDetail(tessaroText("Saving resources..."));
    if (const auto resources = Archive::ConstObjectPtr<PendaxProjectResourceManager>::find(
            PendaxProjectResourceManager::fixedId, databaseId()))
        resources->addToArchive(archive, QStringLiteral("resources"), options.resourceMask,
                                options.includedResources, options.placeholderResources, progress);
    const QString certificate = folder + QStringLiteral("custom_certificate");
    if (QFileInfo::exists(certificate) &&
        !archive.addPath(certificate, QStringLiteral("custom_certificate")))
        failed = true;
    if (cancelled())
        return false;
    advance();
    if (!whole) {
        if (!writeControllerFrameArrays(*this, archive, options.controllerId, {}, progress))
            return false;
        if (cancelled())
            return false;
        advance();
        if (progress)
            progress->setDetail(tessaroText("Saving manifest..."));
        if (!writeMigrationEntry(archive, options))
            failed = true;
        advance();
    }
    if (!archive.close() || failed)
        return false;
    bytesWritten = device.pos() - start;
    return true;
}

bool PendaxTessaroProject::prepareSave(const QString& targetPath, const SaveColourSource* colours,
                                       const ErrorReporter& reportError)
{
    const int dbId = databaseId();
    try {
        Archive::EditTransaction transaction(dbId);
        if (m_modified) {
            auto provenance =
                Archive::ObjectPtr<ProjectProvenance>::edit(ProjectProvenance::singletonId, dbId);
            if (provenance) {
                provenance->addRecord(
                    ProvenanceRecord::forThisBuild(QStringLiteral("23d90ba"), 738));
                header().saveRevision = std::int32_t(provenance->lastKey());
            }
        }
        if (auto replication = Archive::ObjectPtr<ProjectReplication>::edit(0, dbId))
            replication->setUuid(uuid());
        const QString fileName = QFileInfo(targetPath).fileName();
        auto properties =
            Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId, dbId);
        std::uint32_t resourceMask = properties ? properties->resourceCategoryMask() : 0;
        if (properties && properties->getFileName() != fileName) {
            if (auto editable = Archive::ObjectPtr<ProjectProperties>::edit(
                    ProjectProperties::singletonId, dbId))
                editable->setFileName(fileName);
        }
        if (colours) {
            std::vector<std::uint32_t> argb;
            for (const QColor& colour : colours->savedColours())
                argb.push_back(colour.rgba());
            // Taken for editing only when the list differs: an unchanged project saves its view
            // states as they were.
            const auto stored =
                Archive::ConstObjectPtr<ColourDataState>::find(ColourDataState::singletonId, dbId);
            if (stored && stored->paletteColours() != argb) {
                if (auto palette = Archive::ObjectPtr<ColourDataState>::edit(
                        ColourDataState::singletonId, dbId))
                    palette->setPaletteColours(argb);
            }
        }
        if (auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
                PendaxProjectResourceManager::fixedId, dbId))
            resources->storeToFolder(workingFolderPath() + QStringLiteral("/resources"),
                                     resourceMask);
        transaction.commit();
        Archive::Database::save(dbId, m_modified ? Archive::Database::SaveNewRevision : 0);
    } catch (const Archive::archive_exception& error) {
        return reportError ? reportError(error) : false;
    }
    m_modified = false;
    return true;
}

void PendaxTessaroProject::copyProjectFolders(const QString& sourceFolder)
{
    for (const char* name : {"resources", "framearrays", "custom_certificate"}) {
        const QString entry = QString::fromLatin1(name);
        replaceFolderEntry(workingFolderPath() + QLatin1Char('/') + entry,
                           sourceFolder + QLatin1Char('/') + entry);
    }
}
