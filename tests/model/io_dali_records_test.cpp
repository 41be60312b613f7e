// IO modules, IO-module instances, DALI interfaces and DALI scenes: stored forms by archive
// version and what the usage tracker reads of them.
#include "model_stream_support.h"

#include "model/dali_interface.h"
#include "model/dali_scene.h"
#include "model/io_m_instance.h"
#include "model/io_module.h"

#include "archive/registry.h"

#include <memory>

using namespace ModelTest;

namespace {

template <class T> std::unique_ptr<T> readIoDaliObject(const QByteArray& bytes, quint16 version)
{
    auto object = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { object->streamIn(in); }));
    return object;
}

template <class T> QByteArray ioDaliBytes(const T& object)
{
    return writeBytes([&](OutStream& out) { object.streamOut(out); });
}

// The stored test settings of a new interface: two flags and two default schedules.
Bytes& defaultDaliTestSettingsBytes(Bytes& bytes)
{
    bytes.tag(206).boolean(false).boolean(false);
    for (int i = 0; i < 2; ++i)
        bytes.tag(188).u8(0).u8(0).u8(2).u8(1).u8(0).u8(1).u8(0);
    return bytes;
}

} // namespace

TEST(IoMInstanceTest, DefaultsAndStoredForm)
{
    IoMInstance instance;
    EXPECT_EQ(instance.moduleId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(instance.auxiliaryValue(), -4);
    EXPECT_FALSE(instance.propertyValue(QStringLiteral("Port")).isValid());
    instance.setModuleId(3);
    instance.setUserId(UserObjectId(7, QStringLiteral("Gate")));
    instance.setPropertyValue(QStringLiteral("Port"), QStringLiteral("9"));
    const QByteArray bytes = Bytes()
                                 .u32(3)
                                 .u32(0xFFFFFFFCu)
                                 .block(8, 1)
                                 .text(QStringLiteral("Port"))
                                 .variant(QVariant(QStringLiteral("9")))
                                 .tag(441)
                                 .u32(7)
                                 .text(QStringLiteral("Gate"))
                                 .bytes();
    EXPECT_EQ(ioDaliBytes(instance), bytes);
    const auto read = readIoDaliObject<IoMInstance>(bytes, currentVersion);
    EXPECT_EQ(read->number(), 7u);
    EXPECT_EQ(read->propertyValues(), instance.propertyValues());
    EXPECT_EQ(read->auxiliaryValue(), -4);
}

TEST(IoMInstanceTest, OlderVersions)
{
    const auto v141 = readIoDaliObject<IoMInstance>(
        Bytes().u32(2).block(8, 0).text(QString()).u16(1).bytes(), 141);
    EXPECT_EQ(v141->auxiliaryValue(), -4);
    const auto v142 = readIoDaliObject<IoMInstance>(
        Bytes().u32(2).u32(5).block(8, 0).text(QString()).u16(1).bytes(), 142);
    EXPECT_EQ(v142->auxiliaryValue(), 5);
    const auto v299 = readIoDaliObject<IoMInstance>(
        Bytes().u32(2).u32(5).block(8, 0).text(QStringLiteral("A\nB")).u16(7).bytes(), 299);
    EXPECT_EQ(v299->number(), 7u);
    EXPECT_EQ(v299->userId().name(), QStringLiteral("A B"));
}

TEST(IoModuleTest, RoundTripKeepsTheIdentity)
{
    IoModule module;
    module.setPackagePath(QStringLiteral("modules/gate/package.json"));
    module.package().uuid = QUuid(QStringLiteral("{6f1c35c6-52a4-4b34-9d0c-0c6b7a5b1e01}"));
    module.package().name = QStringLiteral("Gate");
    module.setPropertyValue(QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    const auto read = objectRoundTrip(module);
    EXPECT_EQ(read->package().uuid, module.package().uuid);
    EXPECT_EQ(read->packagePath(), module.packagePath());
    EXPECT_EQ(read->package().name, module.package().name);
    EXPECT_EQ(read->propertyValues(), module.propertyValues());
    EXPECT_FALSE(module.propertyValue(QStringLiteral("Missing")).isValid());
}

TEST(DaliSceneTest, LevelsAndStoredForm)
{
    DaliScene scene;
    scene.setName(QStringLiteral("Warm\nEvening"));
    EXPECT_EQ(scene.name(), QStringLiteral("Warm Evening"));
    EXPECT_EQ(scene.level(4), 255);
    scene.setLevel(9, 100);
    scene.setLevel(4, 0);
    const QByteArray bytes = Bytes()
                                 .text(QStringLiteral("Warm Evening"))
                                 .block(8, 2)
                                 .u32(4)
                                 .u8(0)
                                 .u32(9)
                                 .u8(100)
                                 .bytes();
    EXPECT_EQ(ioDaliBytes(scene), bytes);
    const auto read = readIoDaliObject<DaliScene>(bytes, currentVersion);
    EXPECT_EQ(read->levels(), scene.levels());
}

TEST(DaliInterfaceTest, NewInterfaceStreamsItsInstanceGroups)
{
    DaliInterface dali;
    const QByteArray written = ioDaliBytes(dali);
    const auto read = readIoDaliObject<DaliInterface>(written, currentVersion);
    EXPECT_EQ(read->groups(DaliInterface::controlDeviceFrame).size(), 32u);
    EXPECT_TRUE(read->groups(DaliInterface::controlGearFrame).empty());
    EXPECT_FALSE(read->interfaceFlag());
    EXPECT_EQ(ioDaliBytes(*read), written);
}

TEST(DaliInterfaceTest, Version610HoldsOneControlGearMap)
{
    DaliGroup group;
    group.setName(QStringLiteral("Hall"));
    group.setMember(3, true);
    const QByteArray groupBytes = writeBytes([&](OutStream& out) { group.write(out); });
    Bytes bytes;
    bytes.tag(441).u32(2).text(QStringLiteral("Bus")).block(8, 1).u32(5).tag(132).raw(groupBytes);
    bytes.boolean(true);
    defaultDaliTestSettingsBytes(bytes);
    const auto read = readIoDaliObject<DaliInterface>(bytes.bytes(), 610);
    EXPECT_EQ(read->number(), 2u);
    EXPECT_TRUE(read->hasGroup(DaliInterface::controlGearFrame, 5));
    EXPECT_EQ(read->groups(DaliInterface::controlGearFrame).at(5), group);
    EXPECT_EQ(read->groups(DaliInterface::controlDeviceFrame).size(), 32u);
    EXPECT_TRUE(read->interfaceFlag());
}

TEST(DaliInterfaceTest, DamagedStreamsAreRefused)
{
    // The user number and name, then what follows them.
    const auto stream = [](const std::function<void(Bytes&)>& rest) {
        Bytes bytes;
        bytes.tag(441).u32(1).text(QString());
        rest(bytes);
        return bytes.bytes();
    };
    const QByteArray group = writeBytes([](OutStream& out) { DaliGroup().write(out); });
    struct Case
    {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"255 frame types, one there", stream([](Bytes& b) { b.u8(255).u8(16).block(8, 0); })},
        {"a group map cut short",
         stream([&](Bytes& b) { b.u8(1).u8(16).block(8, 2).u32(0).tag(132).raw(group); })},
        {"a group count of all bits",
         stream([](Bytes& b) { b.u8(1).u8(16).block(8, 0xFFFFFFFFu); })},
        {"a group of another class",
         stream([](Bytes& b) { b.u8(1).u8(16).block(8, 1).u32(0).tag(134); })},
        {"a device map cut short", stream([](Bytes& b) { b.u8(0).block(8, 3).u8(0); })},
        {"a device count of all bits", stream([](Bytes& b) { b.u8(0).block(8, 0xFFFFFFFFu); })},
        {"no test settings", stream([](Bytes& b) { b.u8(0).block(8, 0).boolean(false); })},
    };
    for (const Case& c : cases) {
        DaliInterface dali;
        const std::string error = errorOf(
            [&] { readBytes(c.bytes, currentVersion, [&](InStream& in) { dali.streamIn(in); }); });
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(DaliInterfaceTest, OldPatchListsGoToTheLegacyRecord)
{
    for (const quint16 version : {quint16(363), quint16(165)}) {
        SCOPED_TRACE(version);
        Bytes bytes;
        if (version >= 300)
            bytes.tag(441).u32(1).text(QString());
        else
            bytes.u32(1).text(QString());
        bytes.block(6, 2);
        if (version > 165)
            bytes.tag(400).u32(11).u32(3).tag(400).u32(0xFFFFFFFFu).u32(4);
        else
            bytes.u32(11).u32(0xFFFFFFFFu);
        bytes.block(8, 0).boolean(false);
        defaultDaliTestSettingsBytes(bytes);
        auto legacy = std::make_shared<LegacyStreamedData>();
        DaliInterface dali;
        EXPECT_TRUE(readBytes(
            bytes.bytes(), version, [&](InStream& in) { dali.streamIn(in); }, legacy, 12));
        ASSERT_EQ(legacy->daliPatchLists.count(12), 1u);
        const auto& entries = legacy->daliPatchLists.at(12);
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_EQ(entries[0].fixtureId, 11u);
        EXPECT_EQ(entries[0].slot, version > 165 ? 3u : 1u);
        EXPECT_EQ(entries[1].fixtureId, LegacyDaliPatchEntry::noFixture);
    }
}

TEST(DaliInterfaceTest, CloneIsDeepAndStreamsAlike)
{
    DaliInterface dali;
    dali.setUserObjectId(UserObjectId(3, QStringLiteral("North")));
    DaliGroup group;
    group.setMember(1, true);
    dali.setGroup(DaliInterface::controlGearFrame, 0, group);
    dali.id = 6;
    std::unique_ptr<DaliInterface> copy(dali.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(ioDaliBytes(*copy), ioDaliBytes(dali));
}

TEST(IoDaliRecordsTest, RegistryMakesEachClass)
{
    for (int code : {133, 134, 276, 281}) {
        SCOPED_TRACE(code);
        const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->typeCode(), code);
        object->id = 4;
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
    EXPECT_EQ(getArrayIdForType<DaliInterface>(), 12u);
    EXPECT_EQ(getArrayIdForType<DaliScene>(), 13u);
    EXPECT_EQ(getArrayIdForType<IoModule>(), 40u);
    EXPECT_EQ(getArrayIdForType<IoMInstance>(), 41u);
}
