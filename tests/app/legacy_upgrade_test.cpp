// Projects of older archive versions through the program's own open path: the test writes the
// array files of each old project by hand at its version, the application opens the project
// (readers park the old values, the fix-ups convert them), saves it and opens it again, and the
// converted objects are compared after each open. Bad old data: a truncated old record refuses
// the open with the database's read error; an old reference to a missing object is skipped.
#include "app_run.h"
#include "rewritten_project_file.h"

#include "appengine/tovik_app_engine.h"

#include "project/data_file_header.h"
#include "project/pendax_tessaro_project.h"
#include "project/project_file_names.h"
#include "project/project_save_options.h"

#include "model/adjustment.h"
#include "model/interface/colour_skin_property.h"
#include "model/interface/interface_theme.h"
#include "model/interface/navigation_buttons.h"
#include "model/kinet_power_supply.h"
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
#include <ostream>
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

// A project file at the path whose database holds only the arrays given, all written at the
// version; the marker file, with the identity and the version record, stays.
void writeOldProject(const QString& path, quint16 version, const OldArrays& arrays)
{
    rewriteProjectDatabase(path, [&](int, const QString& database) {
        QDir folder(database);
        for (const QString& name :
             folder.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString entry = folder.filePath(name);
            ASSERT_TRUE(QFileInfo(entry).isDir() ? QDir(entry).removeRecursively()
                                                 : QFile::remove(entry));
        }
        ASSERT_TRUE(QFileInfo::exists(folder.filePath(pendaxProjectMarkerName)));
        for (const auto& array : arrays)
            writeArrayFile(folder.filePath(array.first + QStringLiteral(".quib")), version,
                           array.second);
    });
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
// When the old project holds data without a place in this version, the open reports those
// items after the backup question.
void openSaveAndReopen(const QString& path,
                       const std::function<void(int dbId, bool reopened)>& check,
                       const QString& dropped = QString())
{
    {
        AppRun run({});
        ASSERT_TRUE(run.waitForLaunch());
        run.ui->answers.push_back(AppUserInterface::Ignore);
        ProgressHandler progress;
        ASSERT_TRUE(run.app->openProject(path, nullptr, progress));
        ASSERT_TRUE(AppRun::waitUntil([&] { return run.projectActive(); }));
        // The open saw the old version: it offered a backup first.
        ASSERT_EQ(run.ui->messages.size(), dropped.isEmpty() ? 1 : 2);
        EXPECT_EQ(run.ui->messages.front().title, QStringLiteral("Save a backup"));
        if (!dropped.isEmpty()) {
            const RecordedMessage& report = run.ui->messages.back();
            EXPECT_EQ(report.icon, AppUserInterface::Warning);
            EXPECT_EQ(report.title, QStringLiteral("Older project data left out"));
            EXPECT_EQ(report.text,
                      QStringLiteral("This project was saved by an older version. This version "
                                     "has no place for some of its data, which was left out:"));
            EXPECT_EQ(report.informativeText, dropped);
        }
        check(run.app->project()->databaseId(), false);
        ASSERT_TRUE(run.app->saveProject());
        ASSERT_TRUE(run.app->closeCurrentProject());
    }
    AppRun run({});
    ASSERT_TRUE(run.waitForLaunch());
    ProgressHandler progress;
    ASSERT_TRUE(run.app->openProject(path, nullptr, progress));
    ASSERT_TRUE(AppRun::waitUntil([&] { return run.projectActive(); }));
    EXPECT_TRUE(run.ui->messages.isEmpty());
    check(run.app->project()->databaseId(), true);
}

// An interface page as the version stores it: name and number, references, colour, gradient,
// style, the control set, switcher, configuration, text and the navigation buttons.
QByteArray pageAt(quint16 version, quint32 number)
{
    Bytes b;
    b.text(QStringLiteral("Page"));
    if (version >= 3)
        b.u32(number);
    if (version <= 40)
        b.i32(0);
    b.u32(noObject).text(QStringLiteral("#000000")).text(QString()).u32(0).u32(0).u32(noObject);
    b.u8(0).block(9, 0).u32(noObject).u32(noObject).text(QString());
    b.raw(StreamBytes::writeBytes(
        [](OutStream& out) { Archive::writeValue(out, NavigationButtons()); }));
    return b.bytes();
}

// A set-page action of versions 5 to 58 and 62, 63: the page by its id.
QByteArray setPageActionAt(quint32 pageId)
{
    return Bytes().u32(noObject).u8(ACTION_SET_WKR_PAGE).i32(-2).u32(pageId).u16(0xFFFF).bytes();
}

// A composition of a version before 300: name, number, controller, and from 62 its targets.
QByteArray compositionAt(quint16 version, quint32 number, quint32 controllerId)
{
    Bytes b;
    b.text(QStringLiteral("Wall")).u32(number).u32(controllerId);
    if (version >= 62)
        b.block(8, 0);
    return b.bytes();
}

// A transition action of a version up to 84: the composition by its id, no property, then what
// the version stores of transition path and fade variable, fade, delay and the extra pair.
QByteArray transitionActionAt(quint16 version, quint32 compositionId)
{
    Bytes b;
    b.u32(noObject).u8(ACTION_TRANSITION_CONTENT_TARGET).i32(-2).u32(compositionId).u16(0xFFFF);
    b.u8(1).u16(0);
    if (version >= 65 && version <= 99)
        b.u16(0).u16(0);
    if (version >= 71)
        b.u16(2).u16(0xFFFF);
    b.i32(150).u16(0xFFFF).i32(0).u16(0xFFFF).boolean(false);
    return b.bytes();
}

// A soft trigger of an older version with its number and its one action.
QByteArray triggerAt(quint16 version, quint32 number, quint32 actionId)
{
    Bytes b;
    if (version <= 99)
        b.u8(1);
    if (version < 300)
        b.text(QStringLiteral("Go")).text(QString()).u32(number);
    else
        b.tag(441).u32(number).text(QStringLiteral("Go")).text(QString());
    b.u8(0).boolean(true).boolean(true);
    if (version >= 150)
        b.boolean(true);
    b.block(7, 0).block(7, 1).u32(actionId);
    if (version >= 100)
        b.u8(1);
    b.i32(-2);
    if (version >= 140)
        b.i32(0);
    return b.bytes();
}

// An enqueue action of a version up to 532: the trigger by its number.
QByteArray enqueueActionAt(quint32 triggerId, quint16 number)
{
    return Bytes()
        .u32(triggerId)
        .u8(ACTION_ENQUEUE_TRIGGER)
        .i32(-2)
        .u16(number)
        .u16(0xFFFF)
        .boolean(true)
        .bytes();
}

// A DMX universe of a version up to 361: no patch set.
QByteArray universeAt(quint16 version)
{
    Bytes b;
    b.u32(noObject).tag(190).u32(1).u16(0);
    if (version > 250)
        b.block(9, 0);
    b.block(9, 0);
    return b.bytes();
}

// A fixture element of versions 62 to 361 with its old patch entries {universe, second key,
// start channel, width}.
QByteArray elementWithPatchEntries(const std::vector<std::array<quint32, 4>>& entries)
{
    Bytes b;
    b.u32(noObject).u16(0).block(8, 0).block(9, quint32(entries.size()));
    for (const auto& entry : entries)
        b.tag(129).u32(entry[0]).u32(entry[1]).u16(quint16(entry[2])).u16(quint16(entry[3]));
    return b.bytes();
}

// A controller of kind 4 of versions 62 to 171 whose record ends in the map of its adjustments.
QByteArray videoControllerAt(quint16 version, const std::vector<QByteArray>& adjustmentEntries)
{
    Bytes b;
    b.u8(4).u32(512);
    if (version >= 135)
        b.u32(noObject);
    b.u16(1).text(QStringLiteral("Video"));
    if (version < 138)
        b.text(QStringLiteral("S-1"));
    else
        b.block(8, 1).u32(0).text(QStringLiteral("S-1"));
    if (version > 80)
        b.u32(0);
    b.u32(19200).u8(8).u8(0).u8(1).u32(0);
    for (int i = 0; i < 8; ++i)
        b.u8(0).u8(0).u8(0);
    if (version >= 66)
        b.u8(1).u32(0).u32(0);
    if (version < 112 || (version >= 120 && version <= 124))
        b.u32(0);
    if (version >= 66)
        b.boolean(true);
    if (version >= 124)
        b.boolean(false).i32(0).i32(0).u16(1).u8(0);
    if (version >= 66)
        b.u8(0).u16(0xFFFF);
    b.u32(noObject).block(8, quint32(adjustmentEntries.size()));
    for (const QByteArray& entry : adjustmentEntries)
        b.raw(entry);
    b.boolean(false);
    if (version > 77)
        b.boolean(false).boolean(false);
    return b.bytes();
}

QByteArray adjustmentEntry(quint8 key, qint32 level, const QSize& size, quint32 maskA)
{
    Bytes b;
    b.u8(key).tag(258).i32(level).value(size).value(QPointF(1.5, 2.5)).value(QPointF(-3, 4));
    b.value(0.5).value(0.25).value(2.0).value(1.0).u32(maskA).u32(0);
    return b.bytes();
}

// One old project: its version, the objects it stores and what the upgraded project holds after
// the open and again after a save and a second open.
struct UpgradeCase
{
    const char* name;
    quint16 version;
    std::function<OldArrays(quint16 version)> arrays;
    std::function<void(int dbId, bool reopened)> check;
    // What the open reports as left out, one item a line; empty when nothing is.
    const char* dropped = "";
};

// Map 10: a set-page action names page id 3 (number 12); the upgrade of versions up to 58 and of
// 62 and 63 gives it page number 12, an action naming the missing page 99 keeps page 0.
OldArrays pageProject(quint16 version)
{
    return {{QStringLiteral("interface_page"), {{3, 145, pageAt(version, 12)}}},
            {QStringLiteral("action"),
             {{30, 109, setPageActionAt(3)}, {31, 109, setPageActionAt(99)}}}};
}

std::function<void(int, bool)> expectPages(std::uint16_t converted)
{
    return [converted](int dbId, bool) {
        const auto action = Archive::ConstObjectPtr<TriggerAction>::find(30, dbId);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->type(), ACTION_SET_WKR_PAGE);
        EXPECT_EQ(action->data().page, converted);
        EXPECT_EQ(action->data().pageMode, 2);
        EXPECT_EQ(Archive::ConstObjectPtr<TriggerAction>::find(31, dbId)->data().page, 0);
    };
}

// Map 11: a content-target action names composition id 5 (controller 2, number 7), another the
// missing composition 77.
OldArrays compositionProject(quint16 version)
{
    return {
        {QStringLiteral("composition"), {{5, 250, compositionAt(version, 7, 2)}}},
        {QStringLiteral("action"),
         {{30, 109, transitionActionAt(version, 5)}, {31, 109, transitionActionAt(version, 77)}}}};
}

void expectComposition(int dbId, bool)
{
    const auto action = Archive::ConstObjectPtr<TriggerAction>::find(30, dbId);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->type(), ACTION_TRANSITION_CONTENT_TARGET);
    EXPECT_EQ(action->controller(), 2);
    EXPECT_EQ(action->data().composition, 7);
    EXPECT_EQ(action->data().fadeTime, 150);
    // The missing composition 77 leaves its action as read.
    const auto unresolved = Archive::ConstObjectPtr<TriggerAction>::find(31, dbId);
    EXPECT_EQ(unresolved->controller(), -2);
    EXPECT_EQ(unresolved->data().composition, 0);
}

// Map 12: an enqueue action names trigger number 21, the trigger with id 8, another the number
// 99 that no trigger has.
OldArrays triggerProject(quint16 version)
{
    return {{QStringLiteral("trigger"), {{8, 107, triggerAt(version, 21, 30)}}},
            {QStringLiteral("action"),
             {{30, 109, enqueueActionAt(8, 21)}, {31, 109, enqueueActionAt(8, 99)}}}};
}

void expectTrigger(int dbId, bool)
{
    const auto action = Archive::ConstObjectPtr<TriggerAction>::find(30, dbId);
    ASSERT_TRUE(action);
    EXPECT_EQ(action->data().target, 8u);
    EXPECT_TRUE(action->data().testConditions);
    // No trigger has the number 99: the action names no trigger.
    EXPECT_EQ(Archive::ConstObjectPtr<TriggerAction>::find(31, dbId)->data().target, noObject);
}

// Map 14: fixture element 40 carries the patch entry {universe 4, 0, channel 10, width 3} and
// one naming the missing universe 99, which is skipped.
OldArrays patchProject(quint16 version)
{
    return {{QStringLiteral("universe"), {{4, 189, universeAt(version)}}},
            {QStringLiteral("fixture_element"),
             {{40, 125, elementWithPatchEntries({{4, 0, 10, 3}, {99, 0, 20, 1}})}}}};
}

void expectPatch(int dbId, bool)
{
    const auto universe = Archive::ConstObjectPtr<Universe>::find(4, dbId);
    ASSERT_TRUE(universe);
    EXPECT_EQ(universe->patchRecords(), (std::set<PatchRecord>{PatchRecord(40, 0, 10, 3)}));
}

// Map 15: video controller 2 kept adjustments under keys 0 (level 1.5, 64 x 32, mask number 3)
// and 1 (level 0.25, 10 x 20, no mask); each becomes an adjustment numbered key + 1 and owned by
// the controller. The level is not stored: the saved project reads it back as 1.0.
OldArrays adjustmentProject(quint16 version)
{
    return {{QStringLiteral("controller"),
             {{2, 111,
               videoControllerAt(version, {adjustmentEntry(0, 0x18000, QSize(64, 32), 3),
                                           adjustmentEntry(1, 0x4000, QSize(10, 20), 0)})}}}};
}

void expectAdjustments(int dbId, bool reopened)
{
    std::vector<Archive::ConstObjectPtr<Adjustment>> adjustments = objectsOf<Adjustment>(dbId);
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
    EXPECT_EQ(first.mask.image.constPlaneData(0)[0], 255);
    const Adjustment& second = *adjustments[1];
    EXPECT_EQ(second.userId.number(), 2u);
    EXPECT_EQ(second.ownerId, 2u);
    EXPECT_EQ(second.level, reopened ? 1.0f : 0.25f);
    EXPECT_EQ(second.mask.kind, OutputMask::NoMask);
}

// An adjustment of version 173 with the old mask parameters 0 and 3, 10 x 4: the fix-up makes it
// a parametric mask of those parameters with its image filled.
OldArrays adjustmentMaskProject(quint16)
{
    const QByteArray body = Bytes()
                                .u32(6)
                                .text(QStringLiteral("Old"))
                                .u32(2)
                                .value(QPointF(1, 2))
                                .value(QSize(10, 4))
                                .i32(0)
                                .value(QPointF(0, 0))
                                .u32(0)
                                .u32(3)
                                .value(2.0)
                                .value(3.0)
                                .value(4.0)
                                .value(5.0)
                                .bytes();
    return {{QStringLiteral("adjustment"), {{17, 401, body}}}};
}

void expectFilledAdjustmentMask(int dbId, bool)
{
    const auto adjustment = Archive::ConstObjectPtr<Adjustment>::find(17, dbId);
    ASSERT_TRUE(adjustment);
    const OutputMask& mask = adjustment->mask;
    EXPECT_EQ(mask.kind, OutputMask::ParametricMask);
    EXPECT_EQ(mask.parameter1, 0);
    EXPECT_EQ(mask.parameter2, 3);
    ASSERT_EQ(mask.image.width(), 10);
    ASSERT_EQ(mask.image.height(), 4);
    const std::uint8_t* bytes = mask.image.constPlaneData(0);
    for (std::int64_t i = 0; i < mask.image.byteCount(0); ++i)
        ASSERT_EQ(bytes[i], 255) << i;
}

// An interface theme of version 694 with a button skin set: the images as image data, then the
// property uses, the skin sets, the default skin name and no theme values.
OldArrays skinnedThemeProject(quint16)
{
    InterfaceSkinSet buttons(1);
    buttons.skin(QStringLiteral("Blue"), true)
        ->setProperty(std::make_unique<ColourSkinProperty>(
            QStringLiteral("textColour"), QStringLiteral("Text colour"), QString("navy"), 1));
    Bytes b;
    b.text(QStringLiteral("Skinned"));
    for (int i = 0; i < 2; ++i)
        b.tag(159).tag(158).value(QByteArray("png")).value(QByteArray()).i32(0);
    b.block(8, 0).block(8, 0).block(8, 0).block(8, 0);
    b.block(8, 0).u32(1);
    b.raw(
        StreamBytes::writeBytes([&buttons](OutStream& out) { Archive::writeValue(out, buttons); }));
    b.u32(1).u32(1).text(QStringLiteral("Blue")).u32(0);
    return {{QStringLiteral("interface_theme"), {{6, 160, b.bytes()}}}};
}

void expectSkinnedTheme(int dbId, bool)
{
    const auto theme = Archive::ConstObjectPtr<InterfaceTheme>::find(6, dbId);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->name(), QStringLiteral("Skinned"));
    const InterfaceSkin* skin = theme->defaultSkin(1);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->value(QStringLiteral("textColour")), QVariant(QString("navy")));
    EXPECT_EQ(theme->imageSource(1), ThemeImageSourceLookup());
}

// Map 13: KiNET power supplies of versions up to 99 store an index into the old type list in
// place of the type: index 19 is the IntelliPower Interface, 25 is no type of the list.
OldArrays kinetProject(quint16)
{
    const auto supply = [](quint32 index, quint16 number) {
        return Bytes()
            .u32(index)
            .u32(0x0A000105)
            .u16(number)
            .text(QStringLiteral("Supply"))
            .text(QStringLiteral("roof"))
            .bytes();
    };
    return {
        {QStringLiteral("kinet_power_supply"), {{3, 200, supply(19, 4)}, {4, 200, supply(25, 5)}}}};
}

void expectKinetTypes(int dbId, bool)
{
    const auto known = Archive::ConstObjectPtr<KinetPowerSupply>::find(3, dbId);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->typeName(), QStringLiteral("IntelliPower Interface"));
    EXPECT_EQ(known->portCount(), 1u);
    EXPECT_EQ(known->protocolVersion(), 2);
    EXPECT_TRUE(known->isChromasic());
    EXPECT_EQ(known->ipAddress(), 0x0A000105u);
    EXPECT_EQ(known->userId().number(), 4u);
    EXPECT_EQ(known->name(), QStringLiteral("Supply"));
    const auto unknown = Archive::ConstObjectPtr<KinetPowerSupply>::find(4, dbId);
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->typeName(), QString());
    EXPECT_EQ(unknown->portCount(), 0u);
    EXPECT_EQ(unknown->protocolVersion(), 2);
    EXPECT_FALSE(unknown->isChromasic());
}

void PrintTo(const UpgradeCase& c, std::ostream* os)
{
    *os << c.name;
}

const UpgradeCase upgradeCases[] = {
    {"PagesOfVersion5", 5, pageProject, expectPages(12)},
    {"PagesOfVersion58", 58, pageProject, expectPages(12)},
    // 62 and 63 name the page by its id as well: converted like the versions up to 58.
    {"PagesOfVersion62", 62, pageProject, expectPages(12)},
    {"PagesOfVersion63", 63, pageProject, expectPages(12)},
    {"CompositionsOfVersion20", 20, compositionProject, expectComposition},
    {"CompositionsOfVersion83", 83, compositionProject, expectComposition},
    {"CompositionsOfVersion84", 84, compositionProject, expectComposition},
    {"TriggersOfVersion10", 10, triggerProject, expectTrigger},
    {"TriggersOfVersion532", 532, triggerProject, expectTrigger},
    {"PatchOfVersion62", 62, patchProject, expectPatch},
    {"PatchOfVersion361", 361, patchProject, expectPatch},
    {"AdjustmentsOfVersion62", 62, adjustmentProject, expectAdjustments},
    {"AdjustmentsOfVersion171", 171, adjustmentProject, expectAdjustments},
    {"AdjustmentMaskOfVersion173", 173, adjustmentMaskProject, expectFilledAdjustmentMask},
    // The theme's own images have no place in the current theme: the open names them.
    {"SkinnedThemeOfVersion694", 694, skinnedThemeProject, expectSkinnedTheme,
     "The 2 images of the interface theme \"Skinned\""},
    {"KinetTypesOfVersion34", 34, kinetProject, expectKinetTypes},
    {"KinetTypesOfVersion99", 99, kinetProject, expectKinetTypes},
};

// A temporary folder with the path of the old project file in it.
class OldProjectFolder
{
protected:
    OldProjectFolder() : path(folder.filePath(QStringLiteral("Old.tsproj"))) {}

    QTemporaryDir folder;
    QString path;
};

class LegacyUpgradeTest : public ::testing::TestWithParam<UpgradeCase>, protected OldProjectFolder
{
};

TEST_P(LegacyUpgradeTest, OpensConvertedAndSavesTheConvertedValues)
{
    const UpgradeCase& c = GetParam();
    writeOldProject(path, c.version, c.arrays(c.version));
    openSaveAndReopen(
        path,
        [&](int dbId, bool reopened) {
            SCOPED_TRACE(reopened ? "saved and reopened" : "opened");
            c.check(dbId, reopened);
        },
        QString::fromUtf8(c.dropped));
}

INSTANTIATE_TEST_SUITE_P(OldProjects, LegacyUpgradeTest, ::testing::ValuesIn(upgradeCases),
                         [](const ::testing::TestParamInfo<UpgradeCase>& info) {
                             return std::string(info.param.name);
                         });

class LegacyUpgradeBadInput : public ::testing::Test, protected OldProjectFolder
{
};

// A truncated old adjustment record refuses the open with the database's read error and opens
// nothing.
TEST_F(LegacyUpgradeBadInput, TruncatedOldAdjustmentRecordRefusesTheOpen)
{
    QByteArray entry = adjustmentEntry(0, 0x10000, QSize(8, 8), 0);
    entry.chop(6);
    writeOldProject(path, 171,
                    {{QStringLiteral("controller"), {{2, 111, videoControllerAt(171, {entry})}}}});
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
