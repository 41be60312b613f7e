// The application's one store of fixture types: the manufacturers, the functions that fixture
// parameters refer to and every fixture model the user can place, each possibly in several
// copies from different sources (packed built-in library, installed and downloaded folders, the
// user's own definitions and aliases, templates and the open project), the lowest source
// winning. The engine creates it with three folders, loads it once at start-up and tells it when
// a project opens and closes; everything else reaches fixture types through its lookups, which
// never throw and answer a miss with null, false, -1, empty text or a default value. Main
// thread only.
#pragma once

#include "fixture_library/fixture_library_model_interface.h"
#include "fixture_library/fixture_library_types.h"
#include "fixture_library/fixture_template_parameters.h"
#include "fixture_library/global_fixture_model_key.h"

#include "project/fixture_library_access.h"

#include "model/fixture_model_spec.h"
#include "model/function_list.h"
#include "model/rdm_key.h"

#include "zelkor_core/containers/bitvector.h"

#include <boost/multi_index/mem_fun.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QByteArray>
#include <QCoreApplication>
#include <QMetaType>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class AnnotatedMessageHandler;
class QFileInfo;
class QIODevice;

class FixtureLibrary : public FixtureLibraryAccess
{
    Q_DECLARE_TR_FUNCTIONS(FixtureLibrary)

public:
    using LibrarySource = FixtureLibraryTypes::LibrarySource;
    using Manufacturer = FixtureLibraryTypes::Manufacturer;
    using ModelEntry = FixtureLibraryTypes::ModelEntry;
    using SourceRecord = FixtureLibraryTypes::SourceRecord;

    // Where a load error happened, handed to the message handler inside a QVariant.
    struct LoadErrorLocation
    {
        // Read from a buffer (the built-in library or a scrambled file): no editable file.
        bool internal = false;
        // Internal: "manufacturer - model name"; otherwise the file's path, or empty.
        QString location;
    };

    struct ByKey
    {
    };
    struct ByUuid
    {
    };
    struct ById
    {
    };
    struct ByEstaId
    {
    };

    // Both orders allow equal values; among equal keys the order is the order of arrival.
    using EntrySet = boost::multi_index_container<
        std::unique_ptr<ModelEntry>,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByKey>,
                boost::multi_index::member<ModelEntry, FixtureModelKey, &ModelEntry::key>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByUuid>,
                boost::multi_index::member<ModelEntry, QUuid, &ModelEntry::uuid>>>>;
    using ManufacturerSet = boost::multi_index_container<
        Manufacturer,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ById>,
                boost::multi_index::member<Manufacturer, std::uint16_t, &Manufacturer::id>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByEstaId>,
                boost::multi_index::member<Manufacturer, std::uint16_t, &Manufacturer::estaId>>>>;

    // Makes the tree model over a new library; the engine installs one before it creates the
    // library. Without one the library has no tree model and calls none.
    using LibraryModelFactory =
        std::function<std::unique_ptr<FixtureLibraryModelInterface>(FixtureLibrary& library)>;
    static void setLibraryModelFactory(LibraryModelFactory factory);

    // The system library folder, the user folder and the downloads folder. Creates the user's
    // "Fixtures" and "Gobos" folders when missing.
    FixtureLibrary(const QString& systemFolder, const QString& userFolder,
                   const QString& downloadsFolder);
    ~FixtureLibrary() override;
    FixtureLibrary(const FixtureLibrary&) = delete;
    FixtureLibrary& operator=(const FixtureLibrary&) = delete;

    // The start-up load: tables, hue-table functions, the packed built-in library, the
    // installed, downloaded and user folders, then the aliases. Errors go to the handler.
    void load(AnnotatedMessageHandler* handler);
    // Installs one downloaded definition file; false when no model was read.
    bool addDownloadedFixture(const QString& path);
    void activateProject();
    void deactivateProject();
    FixtureLibraryModelInterface* libraryModel() const { return m_libraryModel.get(); }

    // Lookups. Model pointers stay valid until the store next changes.
    const FixtureModel* findFixtureModel(const FixtureModelKey& key) const override;
    const FixtureModel* findFixtureModel(const GlobalFixtureModelKey& key) const;
    const FixtureModel* findFixtureModelByUuid(const QUuid& uuid) const;
    bool hasFixtureModel(const FixtureModelKey& key) const;
    FixtureModelSpec getFixtureModelData(const FixtureModelKey& key) const;
    FixtureModelSpec getFixtureModelDataForRdm(const RdmKey& key) const;
    // "Unknown manufacturer (Id n)" for an id not in the table.
    QString manufacturerName(std::uint16_t id) const override;
    QString manufacturerNameForRdm(const RdmKey& key) const;
    // The smallest non-zero key among the type's loaded copies; 0xFFFFFFFF when the type is
    // unknown or only its lowest-source copy is loaded.
    std::uint32_t lowestEntryKey(const FixtureModelKey& key) const;
    const Manufacturer* findManufacturer(std::uint16_t id) const;
    int functionIndex(const QString& name) const;
    int librarySource(const FixtureModelKey& key) const;
    int installedSource(const FixtureModelKey& key) const override;
    QString fixtureFilePath(const FixtureModelKey& key) const override;

    const FunctionList& functions() const override { return m_functions; }
    const ManufacturerSet& manufacturers() const { return m_manufacturers; }
    const EntrySet& entries() const { return m_entries; }
    const std::map<RdmKey, GlobalFixtureModelKey>& rdmIndex() const { return m_rdmIndex; }
    const std::vector<FixtureModelKey>& projectModelKeys() const { return m_projectModelKeys; }
    const QString& systemFixturesPath() const { return m_systemFixturesPath; }
    const QString& userFixturesPath() const { return m_userFixturesPath; }
    const QString& downloadedFixturesPath() const { return m_downloadedFixturesPath; }
    const QString& aliasesPath() const { return m_aliasesPath; }

    // Store operations of the loader and the project step.
    const ModelEntry* findEntry(const FixtureModel& model) const;
    void addModel(const FixtureModel& model, LibrarySource source, const QString& filePath);
    bool updateSource(const FixtureModel& model, LibrarySource source, const QString& filePath);
    // Marks an id taken and answers it; 1023 asks for the lowest free id. With no id 0 to 1022
    // free it answers 1023 (no id) and takes nothing.
    static std::uint32_t claimModelId(bitvector& ids, std::uint32_t id);

    // Readers of one table file, merging it into the store's table.
    void loadManufacturers(QIODevice* device);
    void loadFunctions(QIODevice* device);
    // One definition: parses it with the store's lookups and applies the store's rules.
    std::optional<FixtureModel> loadFixtureModel(QIODevice* device, LibrarySource source,
                                                 const QString* path, bool fromBuffer,
                                                 AnnotatedMessageHandler* handler);
    std::optional<FixtureModel> loadFixtureFile(const QFileInfo& file, LibrarySource source,
                                                AnnotatedMessageHandler* handler);
    // Splits unscrambled packed data at every "fixture =" and stores each definition.
    void loadPackedLibrary(const QByteArray& data, std::int64_t fileTime, LibrarySource source,
                           AnnotatedMessageHandler* handler);

    // Authoring of the user's own fixture types. Errors come back as translated texts; an
    // operation that fails before its last step leaves the store as it was (a file it wrote
    // before the failure stays on disk). Names typed by the user become one file name inside
    // the custom or aliases folder, with the suffix ".txt".
    //
    // Writes a custom fixture file made from the definition text of a library type (a key with
    // bit 31 set names a converted twin) and stores it as `Custom` under a new key.
    bool createCustomFixture(const FixtureModelKey& sourceKey, const QString& newName,
                             FixtureModelKey* newKey, QString* error);
    // The definition text of a built-in type; empty when the packed library had none for the key.
    QString readPackedFixture(const FixtureModelKey& key) const;
    // Appends the model's hue tables to a definition text, as one "huewhite"/"huetable" block.
    static void appendHueTables(QString& text, const FixtureModel& source);
    // An alias of a library type: the model carries the alias's name, dimensions and shape and
    // the key of the type it copies. Refused for custom fixtures.
    bool createAlias(const FixtureModel& model, QString* error);
    // Writes the alias file of the model (its key is the copied type's) in the aliases folder;
    // the path written, empty on failure.
    QString writeAliasFile(const FixtureModel& model, const QUuid& aliasUuid);
    // Writes an alias's file again with the model's name, dimensions and shape, keeping its UUID
    // and the type it copies, and updates the alias's copy in the store.
    bool rewriteAlias(const FixtureModel& model);
    bool removeManufacturerFixtures(std::uint16_t manufacturerId, QString* error);
    // Deletes the file of a user's or downloaded type and its copy; refused for the installed
    // library and for types only the project has.
    bool removeFixture(const FixtureModelKey& key, QString* error);
    // Re-reads one table or definition file of the user, aliases or downloads folder; false when
    // nothing was read.
    bool reloadFile(const QString& path);
    // Re-reads the file of a type's user or downloaded copy; it keeps its key and UUID.
    bool reloadModel(const FixtureModelKey& key);
    void addFavourite(const FixtureModelKey& key);
    void removeFavourite(const FixtureModelKey& key);
    const std::set<FixtureModelKey>& favourites() const { return m_favourites; }
    // The fixture type a template describes, keyed like an earlier build of the same template
    // (project or template copy with its UUID), else manufacturer 800 with a free model id. None
    // for a template that cannot be built (see the implementation for the rules).
    std::optional<FixtureModel> buildTemplateModel(const FixtureTemplateParameters& parameters);
    // Stores a built template type as `Template`, with the template file it came from.
    void addTemplateModel(const FixtureModel& model, const QString& filePath = QString());
    // Builds the template's type and stores it; false when no type could be built.
    bool addTemplate(const FixtureTemplateParameters& parameters, const QString& filePath);
    // The folder custom fixtures are written to: the user's fixtures folder + "/Custom".
    QString customFixturesPath() const;

    // The unassigned key of custom fixtures and aliases.
    static FixtureModelKey unassignedCustomKey() { return FixtureModelKey::aliasKey(); }
    static constexpr std::uint16_t templateManufacturer = 800;

private:
    using KeyIndex = EntrySet::index<ByKey>::type;
    using UuidIndex = EntrySet::index<ByUuid>::type;

    const ModelEntry* findEntryByKey(const FixtureModelKey& key) const;
    const ModelEntry* findEntryByUuid(const QUuid& uuid) const;
    static const FixtureModel* firstModel(const ModelEntry* entry);
    ModelEntry* mutableEntry(const ModelEntry* entry);
    void setEntryKey(const ModelEntry* entry, const FixtureModelKey& key);
    void registerRdmKeys(const FixtureModel& model);
    void rebuildLibraryModel();

    void mergeManufacturer(const Manufacturer& manufacturer);
    void mergeFunction(const Function& function);
    void appendHueTableFunctions();
    void loadBuiltInLibrary(AnnotatedMessageHandler* handler);
    void loadTextTable(const QString& fileName, void (FixtureLibrary::*reader)(QIODevice*));
    void loadFolder(const QString& folder, LibrarySource source, AnnotatedMessageHandler* handler);
    void loadAliases(AnnotatedMessageHandler* handler);
    static void collectFixtureFiles(const QString& folder, bool includeFiles,
                                    std::vector<QFileInfo>& list);
    void storeLoadedModel(const FixtureModel& model, LibrarySource source, const QString& path);
    void addLegacyConversion(FixtureModel& model, LibrarySource source, const QString& path);
    bool addMissingUuid(FixtureModel& model, const QString* path, bool fromBuffer,
                        const LoadErrorLocation& location, AnnotatedMessageHandler* handler);
    LoadErrorLocation locationOf(const FixtureModel& model, const QString* path,
                                 bool fromBuffer) const;
    static void reportLoadError(const QString& message, const LoadErrorLocation& location,
                                AnnotatedMessageHandler* handler);

    // Authoring steps.
    static bool setError(QString* error, const QString& text);
    // The one file name a name typed by the user gives; empty when it gives none.
    static QString userFileName(const QString& name);
    const SourceRecord* fileRecord(const ModelEntry* entry, LibrarySource* source) const;
    bool readDefinitionText(LibrarySource source, const SourceRecord& record,
                            const FixtureModelKey& key, QString* text, QString* error) const;
    bool editCustomFixtureText(QString& text, const FixtureModel& source, const QString& newName,
                               bool twin, QString* error) const;
    bool removeEntryFile(const ModelEntry* entry, QString* error);
    void eraseRecord(const ModelEntry* entry, LibrarySource source);
    void dropRdmRegistrations(const FixtureModel& model);
    bool isInLibraryFolders(const QString& path) const;
    static bool isInsideFolder(const QString& path, const QString& folder);
    std::optional<FixtureModel> readUserFile(const QFileInfo& file, LibrarySource source);
    void reloadTable(const QString& fileName, bool fromDownloads);

    void loadProjectModels();
    void addProjectModel(const FixtureModel& projectModel, int dbId);
    bool remapProjectParameters(FixtureModel& copy, const FixtureModel& projectModel, int dbId);
    void adoptProjectKey(const FixtureModel& projectModel);
    void assignMissingModelIds();
    void unloadProjectModels();

    QString m_systemFixturesPath;
    QString m_userFixturesPath;
    QString m_downloadedFixturesPath;
    QString m_aliasesPath;
    ManufacturerSet m_manufacturers;
    FunctionList m_functions;
    EntrySet m_entries;
    std::map<RdmKey, GlobalFixtureModelKey> m_rdmIndex;
    std::vector<FixtureModelKey> m_projectModelKeys;
    bitvector m_customModelIds;
    bitvector m_templateModelIds;
    std::set<FixtureModelKey> m_favourites;
    // The unscrambled built-in library and, by model key, where each definition lies in it.
    QByteArray m_packedData;
    std::map<FixtureModelKey, std::pair<int, int>> m_packedIndex;
    std::unique_ptr<FixtureLibraryModelInterface> m_libraryModel;
};

Q_DECLARE_METATYPE(FixtureLibrary::LoadErrorLocation)
