// Projects of older archive versions through the program's own open path: the test writes the
// array files of each old project by hand at its version, the application opens the project
// (readers park the old values, the fix-ups convert them), saves it and opens it again, and the
// converted objects are compared after each open. Bad old data: a truncated old record refuses
// the open with the database's read error; an old reference to a missing object is skipped.
#include "app_run.h"

#include "appengine/tovik_app_engine.h"

#include "project/data_file_header.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_file_names.h"
#include "project/project_save_options.h"

#include "model/adjustment.h"
#include "model/interface/navigation_buttons.h"
#include "model/patch_record.h"
#include "model/trigger_action.h"
#include "model/trigger_action_type.h"
#include "model/universe.h"

#include "support/stream_bytes.h"

#include "archive/binary_stream_format.h"
#include "archive/database.h"
#include "archive/database_streams.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace {

using StreamBytes::Bytes;

constexpr quint32 noObject = 0xFFFFFFFFu;

// One stored object of an old project: its id, its class code and its body as that version
// stored it.
struct StoredObject
{
    quint32 id;
    quint16 code;
    QByteArray body;
};

// Storage name of a typed array -> the objects its file holds.
using OldArrays = std::map<QString, std::vector<StoredObject>>;

// The array file of the objects, written at the version.
void writeArrayFile(const QString& path, quint16 version, const std::vector<StoredObject>& objects)
{
    const std::unique_ptr<OutStream> out =
        Archive::DatabaseStreams::openWriter(path, true, version);
    out->writeOpeningTag(Archive::Codes::ArchiveArray, true);
    *out << quint32(objects.size());
    for (const StoredObject& object : objects) {
        out->writeOpeningTag(Archive::Codes::ObjectBase, true);
        *out << quint32(object.id) << quint32(1) << quint32(0);
        out->writeOpeningTag(object.code, true);
        out->writeRawData(object.body.constData(), std::size_t(object.body.size()));
        out->writeClosingTag(object.code);
        out->writeClosingTag(Archive::Codes::ObjectBase);
    }
    out->writeClosingTag(Archive::Codes::ArchiveArray);
    Archive::DatabaseStreams::closeWriter(*out);
}

bool projectActive(const AppRun& run)
{
    return run.app->engine() && run.app->engine()->hasActiveProject() && run.app->project();
}

// A project file at the path whose database holds only the arrays given, all written at the
// version: a new project of the program is saved and opened, its database folder is replaced by
// the old array files (the marker file, with the identity and the version record, stays) and the
// project is exported from the working folder.
void writeOldProject(const QString& path, quint16 version, const OldArrays& arrays)
{
    ASSERT_TRUE(AppRun::makeProjectFile(path));
    DataFileHeader header;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QString error;
        ASSERT_GT(readDataFileHeader(header, file, error), 0) << error.toStdString();
    }
    AppRun writer({path});
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectActive(writer); }));
    auto* document = dynamic_cast<PendaxTessaroProject*>(writer.app->project());
    ASSERT_NE(document, nullptr);
    const QString database = writer.app->currentProjectPath() + QStringLiteral("/archive.quib");
    QDir folder(database);
    for (const QString& name : folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString entry = folder.filePath(name);
        ASSERT_TRUE(QFileInfo(entry).isDir() ? QDir(entry).removeRecursively()
                                             : QFile::remove(entry));
    }
    ASSERT_TRUE(QFileInfo::exists(folder.filePath(pendaxProjectMarkerName)));
    for (const auto& array : arrays)
        writeArrayFile(folder.filePath(array.first + QStringLiteral(".quib")), version,
                       array.second);
    QSaveFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    qint64 bytes = 0;
    ASSERT_TRUE(document->exportProject(ProjectSaveOptions(), file, &header, bytes, nullptr));
    ASSERT_TRUE(file.commit());
}

template <class T> std::vector<Archive::ConstObjectPtr<T>> objectsOf(int dbId)
{
    std::vector<Archive::ConstObjectPtr<T>> all;
    Archive::ObjectIterator<T> iterator(dbId);
    while (iterator.next())
        all.push_back(iterator.get());
    return all;
}

// Opens the project file (answering the old-version question without a backup), checks the
// converted objects, saves it and checks them again in the saved file.
void openSaveAndReopen(const QString& path,
                       const std::function<void(int dbId, bool reopened)>& check)
{
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        run.ui->answers.push_back(AppUserInterface::Ignore);
        ProgressHandler progress;
        ASSERT_TRUE(run.app->openProject(path, nullptr, progress));
        ASSERT_TRUE(AppRun::waitUntil([&] { return projectActive(run); }));
        // The open saw the old version: it offered a backup first.
        ASSERT_EQ(run.ui->messages.size(), 1);
        EXPECT_EQ(run.ui->messages.front().title, QStringLiteral("Save a backup"));
        check(run.app->project()->databaseId(), false);
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgressHandler progress;
    ASSERT_TRUE(run.app->openProject(path, nullptr, progress));
    ASSERT_TRUE(AppRun::waitUntil([&] { return projectActive(run); }));
    EXPECT_TRUE(run.ui->messages.isEmpty());
    check(run.app->project()->databaseId(), true);
}

QByteArray userIdBlock(quint32 number, const QString& name)
{
    return Bytes().tag(441).u32(number).text(name).bytes();
}

// An interface page of version 58: name and number, references, colour, gradient, style, the
// control set, switcher, configuration, text and the navigation buttons.
QByteArray pageOfVersion58(quint32 number)
{
    Bytes b;
    b.text(QStringLiteral("Page")).u32(number).u32(noObject).text(QStringLiteral("#000000"));
    b.text(QString()).u32(0).u32(0).u32(noObject).u8(0).block(9, 0).u32(noObject).u32(noObject);
    b.text(QString()).raw(StreamBytes::writeBytes(
        [](OutStream& out) { Archive::writeValue(out, NavigationButtons()); }));
    return b.bytes();
}

// A set-page action of version 58: the page by its id.
QByteArray setPageActionOfVersion58(quint32 pageId)
{
    return Bytes().u32(noObject).u8(ACTION_SET_WKR_PAGE).i32(-2).u32(pageId).u16(0xFFFF).bytes();
}

// A transition action of version 83: the composition by its id, no property, the two skipped
// words, then transition path and fade variable, fade, delay and the extra pair.
QByteArray transitionActionOfVersion83(quint32 compositionId)
{
    Bytes b;
    b.u32(noObject).u8(ACTION_TRANSITION_CONTENT_TARGET).i32(-2).u32(compositionId).u16(0xFFFF);
    b.u8(1).u16(0).u16(0).u16(0).u16(2).u16(0xFFFF).i32(150).u16(0xFFFF).i32(0).u16(0xFFFF);
    b.boolean(false);
    return b.bytes();
}

// A controller of kind 4 at version 171 whose record ends in the map of its adjustments.
QByteArray videoControllerOfVersion171(const std::vector<QByteArray>& adjustmentEntries)
{
    Bytes b;
    b.u8(4).u32(512).u32(noObject).u16(1).text(QStringLiteral("Video"));
    b.block(8, 1).u32(0).text(QStringLiteral("S-1"));
    b.u32(0).u32(19200).u8(8).u8(0).u8(1).u32(0);
    for (int i = 0; i < 8; ++i)
        b.u8(0).u8(0).u8(0);
    b.u8(1).u32(0).u32(0).boolean(true);
    b.boolean(false).i32(0).i32(0).u16(1).u8(0);
    b.u8(0).u16(0xFFFF).u32(noObject);
    b.block(8, quint32(adjustmentEntries.size()));
    for (const QByteArray& entry : adjustmentEntries)
        b.raw(entry);
    b.boolean(false).boolean(false).boolean(false);
    return b.bytes();
}

QByteArray adjustmentEntry(quint8 key, qint32 level, const QSize& size, quint32 maskA)
{
    Bytes b;
    b.u8(key).tag(258).i32(level).value(size).value(QPointF(1.5, 2.5)).value(QPointF(-3, 4));
    b.value(0.5).value(0.25).value(2.0).value(1.0).u32(maskA).u32(0);
    return b.bytes();
}

class LegacyUpgradeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("Old.tsproj"));
    }

    QTemporaryDir folder;
    QString path;
};

// Map 10, version 58: a set-page action names the page by id and gets the page's number; an
// action naming a missing page keeps page 0.
TEST_F(LegacyUpgradeTest, PageActionsOfVersion58GetThePageNumber)
{
    writeOldProject(
        path, 58,
        {{QStringLiteral("interface_page"), {{3, 145, pageOfVersion58(12)}}},
         {QStringLiteral("action"),
          {{30, 109, setPageActionOfVersion58(3)}, {31, 109, setPageActionOfVersion58(99)}}}});
    openSaveAndReopen(path, [](int dbId, bool reopened) {
        SCOPED_TRACE(reopened);
        const auto action = Archive::ConstObjectPtr<TriggerAction>::find(30, dbId);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->type(), ACTION_SET_WKR_PAGE);
        EXPECT_EQ(action->data().page, 12);
        EXPECT_EQ(action->data().pageMode, 2);
        EXPECT_EQ(Archive::ConstObjectPtr<TriggerAction>::find(31, dbId)->data().page, 0);
    });
}

// Map 11, version 83: a content-target action names the composition by id and gets its
// controller and user number.
TEST_F(LegacyUpgradeTest, ContentTargetActionsOfVersion83GetTheComposition)
{
    const QByteArray composition =
        Bytes().text(QStringLiteral("Wall")).u32(7).u32(2).block(8, 0).bytes();
    writeOldProject(path, 83,
                    {{QStringLiteral("composition"), {{5, 250, composition}}},
                     {QStringLiteral("action"), {{30, 109, transitionActionOfVersion83(5)}}}});
    openSaveAndReopen(path, [](int dbId, bool reopened) {
        SCOPED_TRACE(reopened);
        const auto action = Archive::ConstObjectPtr<TriggerAction>::find(30, dbId);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->type(), ACTION_TRANSITION_CONTENT_TARGET);
        EXPECT_EQ(action->controller(), 2);
        EXPECT_EQ(action->data().composition, 7);
        EXPECT_EQ(action->data().transitionPath, 2);
        EXPECT_EQ(action->data().fadeTime, 150);
    });
}

// Map 12, version 532: an enqueue action names its trigger by number and gets its id.
TEST_F(LegacyUpgradeTest, EnqueueActionsOfVersion532GetTheTriggerId)
{
    Bytes trigger;
    trigger.raw(userIdBlock(21, QStringLiteral("Go"))).text(QString()).u8(0);
    trigger.boolean(true).boolean(true).boolean(true).block(7, 0).block(7, 1).u32(30);
    trigger.u8(1).i32(-2).i32(0);
    const QByteArray action =
        Bytes().u32(8).u8(ACTION_ENQUEUE_TRIGGER).i32(-2).u16(21).u16(0xFFFF).boolean(true).bytes();
    writeOldProject(path, 532,
                    {{QStringLiteral("trigger"), {{8, 107, trigger.bytes()}}},
                     {QStringLiteral("action"), {{30, 109, action}}}});
    openSaveAndReopen(path, [](int dbId, bool reopened) {
        SCOPED_TRACE(reopened);
        const auto read = Archive::ConstObjectPtr<TriggerAction>::find(30, dbId);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->data().target, 8u);
        EXPECT_TRUE(read->data().testConditions);
    });
}

// Map 14, version 361: a fixture element carries its patch entries; they return to their
// universe, and an entry naming a missing universe is skipped.
TEST_F(LegacyUpgradeTest, ElementPatchEntriesOfVersion361ReturnToTheirUniverse)
{
    const QByteArray universe =
        Bytes().u32(noObject).tag(190).u32(1).u16(0).block(9, 0).block(9, 0).bytes();
    Bytes element;
    element.u32(noObject).u16(0).block(8, 0).block(9, 2);
    element.tag(129).u32(4).u32(0).u16(10).u16(3);
    element.tag(129).u32(99).u32(0).u16(20).u16(1);
    writeOldProject(path, 361,
                    {{QStringLiteral("universe"), {{4, 189, universe}}},
                     {QStringLiteral("fixture_element"), {{40, 125, element.bytes()}}}});
    openSaveAndReopen(path, [](int dbId, bool reopened) {
        SCOPED_TRACE(reopened);
        const auto read = Archive::ConstObjectPtr<Universe>::find(4, dbId);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->patchRecords(), (std::set<PatchRecord>{PatchRecord(40, 0, 10, 3)}));
    });
}

// Map 15, version 171: a video controller kept two adjustments in its record; each becomes an
// adjustment numbered by its key, owned by the controller, with its level (not stored), region,
// factors and mask.
TEST_F(LegacyUpgradeTest, AdjustmentsOfVersion171ControllersBecomeAdjustments)
{
    const QByteArray controller =
        videoControllerOfVersion171({adjustmentEntry(0, 0x18000, QSize(64, 32), 3),
                                     adjustmentEntry(1, 0x4000, QSize(10, 20), 0)});
    writeOldProject(path, 171, {{QStringLiteral("controller"), {{2, 111, controller}}}});
    openSaveAndReopen(path, [](int dbId, bool reopened) {
        SCOPED_TRACE(reopened);
        const auto adjustments = objectsOf<Adjustment>(dbId);
        ASSERT_EQ(adjustments.size(), 2u);
        const Adjustment& first = *adjustments[0];
        EXPECT_EQ(first.userId.number(), 1u);
        EXPECT_EQ(first.ownerId, 2u);
        EXPECT_EQ(first.level, reopened ? 1.0f : 1.5f);
        EXPECT_EQ(first.size, QSize(64, 32));
        EXPECT_EQ(first.point, QPointF(1.5, 2.5));
        EXPECT_EQ(first.position, QPointF(-3, 4));
        EXPECT_EQ(first.factors, (std::array<float, 4>{0.5f, 0.25f, 2.0f, 1.0f}));
        EXPECT_EQ(first.mask.kind, OutputMask::ParametricMask);
        EXPECT_EQ(first.mask.parameter1, 3);
        EXPECT_EQ(first.mask.image.width(), 64);
        EXPECT_EQ(first.mask.image.height(), 32);
        const Adjustment& second = *adjustments[1];
        EXPECT_EQ(second.userId.number(), 2u);
        EXPECT_EQ(second.level, reopened ? 1.0f : 0.25f);
        EXPECT_EQ(second.mask.kind, OutputMask::NoMask);
    });
}

// A truncated old adjustment record refuses the open with the database's read error and opens
// nothing.
TEST_F(LegacyUpgradeTest, TruncatedOldAdjustmentRecordRefusesTheOpen)
{
    QByteArray entry = adjustmentEntry(0, 0x10000, QSize(8, 8), 0);
    entry.chop(6);
    writeOldProject(
        path, 171,
        {{QStringLiteral("controller"), {{2, 111, videoControllerOfVersion171({entry})}}}});
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    run.ui->answers.push_back(AppUserInterface::Ignore);
    ProgressHandler progress;
    EXPECT_FALSE(run.app->openProject(path, nullptr, progress));
    EXPECT_FALSE(run.app->isProjectOpen());
    ASSERT_FALSE(run.ui->messages.isEmpty());
    const RecordedMessage& refusal = run.ui->messages.back();
    EXPECT_EQ(refusal.title, QStringLiteral("Open project"));
    EXPECT_TRUE(refusal.text.startsWith(QStringLiteral("Failed to open the project")))
        << refusal.text.toStdString();
    // The database reports every failure to read its files as its open error.
    EXPECT_TRUE(refusal.informativeText.startsWith(QStringLiteral("File open error\n")))
        << refusal.informativeText.toStdString();
}

} // namespace
