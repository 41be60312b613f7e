// The stored IO-module records: templates, property editors and their defaults, the package and
// the configuration inside `IoModule`, read from every older format version with their fix-ups
// and written back in the newest form, and the module's template lookups.
#include "model/io_m_configuration.h"
#include "model/io_m_meta_types.h"
#include "model/io_m_package.h"
#include "model/io_m_property_template.h"
#include "model/io_module.h"
#include "protocols/python_script.h"

#include "io_module_fuzz_entries.h"
#include "model_stream_support.h"
#include "support/address_space_limit.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <stdexcept>

using ModelTest::Bytes;
using ModelTest::currentVersion;
using ModelTest::errorOf;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

const QUuid gateUuid(QStringLiteral("{6f1c35c6-52a4-4b34-9d0c-0c6b7a5b1e01}"));

// A property template as a stream of the version stores it, with the editor record given.
void propertyBytes(Bytes& b, quint16 version, const QString& name, quint8 type,
                   const std::function<void(Bytes&)>& editor, bool variables = false)
{
    b.tag(278).text(name).u8(type).tag(277);
    editor(b);
    if (version >= 127)
        b.block(7, 1).text(name.toLower());
    if (version >= 143)
        b.boolean(variables);
}

void dropdownItems(Bytes& b, quint16 version)
{
    // Stored out of text order: the map form of the oldest streams reads them sorted.
    if (version >= 275) {
        b.u32(2).text(QStringLiteral("slow")).variant(1).text(QStringLiteral("fast")).variant(2);
    } else if (version >= 133) {
        b.block(7, 2).tag(16).text(QStringLiteral("slow")).variant(1);
        b.tag(16).text(QStringLiteral("fast")).variant(2);
    } else {
        b.block(8, 2).text(QStringLiteral("fast")).variant(2);
        b.text(QStringLiteral("slow")).variant(1);
    }
}

void typeTemplateBytes(Bytes& b, quint16 version, const QString& name,
                       const std::function<void(Bytes&)>& property)
{
    b.tag(279).text(name).text(name + QStringLiteral(".svg")).block(6, 1);
    property(b);
    if (version >= 127)
        b.block(7, 0);
    if (version >= 540)
        b.u8(5);
}

// A module as a stream of the version stores it: every field the version carries, in its form.
QByteArray moduleBytes(quint16 version, quint8 releaseByte = 5)
{
    Bytes b;
    b.text(QStringLiteral("gate/package.json"));
    b.tag(283).uuid(gateUuid).u32(2).u32(1).u32(0).u32(releaseByte);
    b.u32(2).u32(2).u32(0).u32(0x45).u16(3);
    b.text(QStringLiteral("Gate")).text(QStringLiteral("Opens the gate"));
    b.tag(282).text(QStringLiteral("Ann")).text(QStringLiteral("ann@example.org"));
    b.value(QByteArray("http://example.org/~ann"));
    b.block(6, 1).tag(282).text(QStringLiteral("Bo")).text(QString()).value(QByteArray());
    b.text(QStringLiteral("config.json")).text(QStringLiteral("main.lua"));
    if (version >= 150)
        b.text(QStringLiteral("module.lua"));
    if (version >= 130)
        b.block(9, 1).text(QStringLiteral("lib/util.lua"));
    if (version >= 300)
        b.text(QStringLiteral("Doors")).text(QStringLiteral("beta"));

    b.tag(280).text(QStringLiteral("Gate")).block(6, 1);
    propertyBytes(b, version, QStringLiteral("Host"), 4,
                  [](Bytes& e) { e.u8(3).text(QStringLiteral("127.0.0.1")); });
    if (version >= 150) {
        b.block(6, 1);
        propertyBytes(b, version, QStringLiteral("Poll"), 3,
                      [](Bytes& e) { e.u8(4).boolean(true); });
    }
    b.block(8, 4).u32(16).block(6, 1);
    typeTemplateBytes(b, version, QStringLiteral("Line received"), [&](Bytes& p) {
        propertyBytes(p, version, QStringLiteral("Line"), 1, [](Bytes& e) {
            e.u8(5).text(QStringLiteral("text")).text(QStringLiteral(".*")).text(QString());
        });
    });
    b.u32(17).block(6, 1);
    typeTemplateBytes(b, version, QStringLiteral("Is open"), [&](Bytes& p) {
        propertyBytes(p, version, QStringLiteral("Seconds"), 0, [&](Bytes& e) {
            e.u8(1).i32(0).i32(60).i32(5).text(QStringLiteral(" s")).i32(10);
            if (version >= 169)
                e.text(QStringLiteral("off"));
            if (version >= 463)
                e.u8(16);
        });
    });
    b.u32(18).block(6, 1);
    typeTemplateBytes(b, version, QStringLiteral("Open"), [&](Bytes& p) {
        propertyBytes(p, version, QStringLiteral("Speed"), 0, [&](Bytes& e) {
            e.u8(0);
            dropdownItems(e, version);
            e.i32(1);
        });
    });
    b.u32(19).block(6, 1);
    typeTemplateBytes(b, version, QStringLiteral("Other"), [&](Bytes& p) {
        propertyBytes(p, version, QStringLiteral("None"), 255, [](Bytes& e) { e.u8(255); });
    });
    if (version >= 150)
        b.boolean(true);
    if (version >= 206)
        b.block(6, 1).tag(420).text(QStringLiteral("door")).text(QStringLiteral("Door")).i8(0);
    if (version >= 207)
        b.text(QStringLiteral("gate.svg"));

    b.block(8, 1).tag(331).u32(16).u16(3).u16(0);
    b.block(8, 1).u32(16).block(8, 1).u16(0).u16(3);
    if (version >= 150)
        b.block(8, 1).text(QStringLiteral("Poll")).variant(false);
    return b.bytes();
}

IoModule readModule(quint16 version)
{
    IoModule module;
    EXPECT_TRUE(
        readBytes(moduleBytes(version), version, [&](InStream& in) { module.streamIn(in); }))
        << "version " << version << ": bytes left over";
    return module;
}

const IoMPropertyTemplate& onlyProperty(const IoModule& module, std::uint32_t kind)
{
    return module.findTemplates(kind).at(0).properties.at(0);
}

} // namespace

TEST(IoModuleRecordsTest, NewestStreamReadsEveryFieldAndWritesTheSameBytes)
{
    registerIoMMetaTypes();
    const IoModule module = readModule(currentVersion);
    const IoMPackage& package = module.package();
    EXPECT_EQ(module.packagePath(), QStringLiteral("gate/package.json"));
    EXPECT_EQ(package.uuid, gateUuid);
    EXPECT_EQ(package.controllerApiVersion, 3);
    EXPECT_EQ(package.author.url, QUrl(QStringLiteral("http://example.org/~ann")));
    ASSERT_EQ(package.contributors.size(), 1u);
    EXPECT_EQ(package.contributors[0].name, QStringLiteral("Bo"));
    EXPECT_EQ(package.moduleMain, QStringLiteral("module.lua"));
    EXPECT_EQ(package.sources, std::set<QString>{QStringLiteral("lib/util.lua")});
    EXPECT_EQ(package.category, QStringLiteral("Doors"));
    EXPECT_EQ(package.status, QStringLiteral("beta"));

    const IoMConfiguration& configuration = module.configuration();
    EXPECT_EQ(configuration.icon(), QStringLiteral("gate.svg"));
    EXPECT_TRUE(configuration.triggersCanMatchAnyInstance());
    ASSERT_EQ(configuration.instanceStatusVariables().size(), 1u);
    EXPECT_EQ(configuration.instanceStatusVariables()[0].label(), QStringLiteral("Door"));
    ASSERT_EQ(configuration.moduleProperties().size(), 1u);
    for (std::uint32_t kind : {16u, 17u, 18u, 19u})
        EXPECT_EQ(module.findTemplates(kind).at(0).kind, 5) << kind;
    const IoMSpinboxParams* spinbox = onlyProperty(module, 17).editor.paramsOf<IoMSpinboxParams>();
    ASSERT_NE(spinbox, nullptr);
    EXPECT_EQ(spinbox->specialValueText, QStringLiteral("off"));
    EXPECT_EQ(spinbox->base, 16);
    EXPECT_EQ(onlyProperty(module, 16).aka, QStringList{QStringLiteral("line")});
    EXPECT_EQ(module.propertyValue(QStringLiteral("Poll")), QVariant(false));

    // The build number of a final release is dropped, so the rewrite stores 0 in its place.
    const QByteArray written = writeBytes([&](OutStream& out) { module.streamOut(out); });
    EXPECT_EQ(written.toHex(), moduleBytes(currentVersion, 0).toHex());
}

TEST(IoModuleRecordsTest, OlderStreamsReadWithTheirFixUps)
{
    registerIoMMetaTypes();
    struct Case
    {
        quint16 version;
        bool packagePath, moduleFields, sources, category, statusVariables, icon, kindStored,
            conditionVariables, actionVariables, aka, dropdownInStoredOrder;
    };
    const Case cases[] = {
        {540, true, true, true, true, true, true, true, false, false, true, true},
        {539, true, true, true, true, true, true, false, true, false, true, true},
        {300, true, true, true, true, true, true, false, true, false, true, true},
        {299, true, true, true, false, true, true, false, true, false, true, true},
        {207, true, true, true, false, true, true, false, true, false, true, true},
        {206, true, true, true, false, true, false, false, true, false, true, true},
        {205, true, true, true, false, false, false, false, true, false, true, true},
        {150, true, true, true, false, false, false, false, true, false, true, true},
        {149, true, false, true, false, false, false, false, true, false, true, true},
        {143, true, false, true, false, false, false, false, true, false, true, true},
        {142, true, false, true, false, false, false, false, true, true, true, true},
        {139, true, false, true, false, false, false, false, true, true, true, true},
        {138, false, false, true, false, false, false, false, true, true, true, true},
        {133, false, false, true, false, false, false, false, true, true, true, true},
        {132, false, false, true, false, false, false, false, true, true, true, false},
        {130, false, false, true, false, false, false, false, true, true, true, false},
        {129, false, false, false, false, false, false, false, true, true, true, false},
        {127, false, false, false, false, false, false, false, true, true, true, false},
        {126, false, false, false, false, false, false, false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const IoModule module = readModule(c.version);
        const IoMPackage& package = module.package();
        const IoMConfiguration& configuration = module.configuration();
        EXPECT_EQ(module.packagePath().isEmpty(), !c.packagePath);
        EXPECT_EQ(package.moduleMain.isEmpty(), !c.moduleFields);
        EXPECT_EQ(configuration.moduleProperties().empty(), !c.moduleFields);
        EXPECT_EQ(module.propertyValues().empty(), !c.moduleFields);
        EXPECT_EQ(configuration.triggersCanMatchAnyInstance(), c.moduleFields);
        EXPECT_EQ(package.sources.empty(), !c.sources);
        EXPECT_EQ(package.category.isEmpty(), !c.category);
        EXPECT_EQ(package.status.isEmpty(), !c.category);
        EXPECT_EQ(configuration.instanceStatusVariables().empty(), !c.statusVariables);
        EXPECT_EQ(configuration.icon().isEmpty(), !c.icon);
        const std::uint8_t listKinds[] = {0, 1, 2, 255};
        for (std::uint32_t kind = 16; kind <= 19; ++kind)
            EXPECT_EQ(module.findTemplates(kind).at(0).kind,
                      c.kindStored ? 5 : listKinds[kind - 16])
                << kind;
        EXPECT_FALSE(onlyProperty(module, 16).variablesEnabled);
        EXPECT_EQ(onlyProperty(module, 17).variablesEnabled, c.conditionVariables);
        EXPECT_EQ(onlyProperty(module, 18).variablesEnabled, c.actionVariables);
        EXPECT_EQ(onlyProperty(module, 16).aka.isEmpty(), !c.aka);
        const auto* dropdown = onlyProperty(module, 18).editor.paramsOf<IoMDropdownParams>();
        ASSERT_NE(dropdown, nullptr);
        ASSERT_EQ(dropdown->items.size(), 2u);
        EXPECT_EQ(dropdown->items[0].text,
                  c.dropdownInStoredOrder ? QStringLiteral("slow") : QStringLiteral("fast"));
        EXPECT_EQ(onlyProperty(module, 18).defaultValue(), c.dropdownInStoredOrder ? 2 : 1);
        // Read in any version, written in the newest form, read back the same.
        const auto again = ModelTest::objectRoundTrip(module);
        EXPECT_EQ(again->package(), package);
        EXPECT_EQ(again->configuration(), configuration);
        EXPECT_EQ(again->templateIndices(), module.templateIndices());
        EXPECT_EQ(again->propertyValues(), module.propertyValues());
    }
}

TEST(IoModuleRecordsTest, ReleaseBytesOfPackageVersions)
{
    const struct
    {
        quint8 stored;
        quint8 read;
    } cases[] = {{0, 0}, {5, 0}, {0x3F, 0}, {0x45, 0x45}, {0x80, 0x80}, {0xC1, 0xC1}};
    for (const auto& c : cases) {
        IoModule module;
        ASSERT_TRUE(readBytes(moduleBytes(currentVersion, c.stored), currentVersion,
                              [&](InStream& in) { module.streamIn(in); }));
        EXPECT_EQ(module.package().version, SoftwareVersion(2, 1, 0, c.read)) << int(c.stored);
        EXPECT_EQ(module.package().ioModuleApiVersion, SoftwareVersion(2, 2, 0, 0x45));
    }
    // Each part is cut to its low byte.
    Bytes wide;
    wide.uuid(QUuid()).u32(0x102).u32(1).u32(0x300).u32(0).u32(0).u32(0).u32(0).u32(0).u16(0);
    wide.text(QString()).text(QString()).tag(282).text(QString()).text(QString());
    wide.value(QByteArray()).block(6, 0).text(QString()).text(QString()).text(QString());
    wide.block(9, 0).text(QString()).text(QString());
    IoMPackage package;
    ASSERT_TRUE(readBytes(wide.bytes(), currentVersion, [&](InStream& in) { package.read(in); }));
    EXPECT_EQ(package.version, SoftwareVersion(2, 1, 0, 0));
}

TEST(IoMPropertyEditorTest, EditorRecordsOfOlderVersions)
{
    registerIoMMetaTypes();
    const auto readEditor = [](const QByteArray& bytes, quint16 version) {
        IoMPropertyEditorTemplate editor;
        editor.setKind(IoMToggleParams::kind);
        EXPECT_TRUE(
            readBytes(bytes, version, [&](InStream& in) { Archive::readValue(in, editor); }));
        return editor;
    };
    const auto spinbox = [](quint16 version) {
        Bytes b;
        b.tag(277).u8(1).i32(-5).i32(5).i32(1).text(QStringLiteral("dB")).i32(2);
        if (version >= 169)
            b.text(QStringLiteral("mute"));
        if (version >= 463)
            b.u8(2);
        return b.bytes();
    };
    // The parameters live in the editor: it is kept while they are read.
    const IoMPropertyEditorTemplate editor168 = readEditor(spinbox(168), 168);
    const IoMSpinboxParams* at168 = editor168.paramsOf<IoMSpinboxParams>();
    ASSERT_NE(at168, nullptr);
    EXPECT_TRUE(at168->specialValueText.isEmpty());
    EXPECT_EQ(at168->base, 10);
    EXPECT_EQ(at168->min, -5);
    const IoMSpinboxParams at462 = *readEditor(spinbox(462), 462).paramsOf<IoMSpinboxParams>();
    EXPECT_EQ(at462.specialValueText, QStringLiteral("mute"));
    EXPECT_EQ(at462.base, 10);
    EXPECT_EQ(readEditor(spinbox(463), 463).paramsOf<IoMSpinboxParams>()->base, 2);

    Bytes doubleAt531;
    doubleAt531.tag(277).u8(2).value(0.5).value(2.5).value(0.25).text(QString()).i32(3);
    doubleAt531.text(QString());
    IoMPropertyTemplate level;
    level.editor = readEditor(doubleAt531.bytes(), 531);
    EXPECT_EQ(level.editor.paramsOf<IoMDoubleSpinboxParams>()->max, 2.5);
    EXPECT_EQ(level.defaultValue(), QVariant(0.0));

    // Kind 7 has no record: nothing more is read for it.
    Bytes unknown;
    unknown.tag(277).u8(7);
    const IoMPropertyEditorTemplate none = readEditor(unknown.bytes(), currentVersion);
    EXPECT_EQ(none.kind(), 7);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(none.params()));
}

TEST(IoMPropertyEditorTest, DefaultValuesAndKindChanges)
{
    const auto items = [](int count) {
        IoMDropdownItems list;
        for (int i = 0; i < count; ++i)
            list.push_back({QString(QChar('a' + i)), QVariant(QString(QChar('A' + i)))});
        return list;
    };
    IoMPropertyTemplate property;
    EXPECT_FALSE(property.defaultValue().isValid());
    property.editor.setKind(IoMDropdownParams::kind);
    auto* dropdown = property.editor.paramsOf<IoMDropdownParams>();
    dropdown->items = items(3);
    EXPECT_FALSE(property.defaultValue().isValid());
    dropdown->defaultIndex = 2;
    EXPECT_EQ(property.defaultValue(), QVariant(QStringLiteral("C")));
    dropdown->defaultIndex = 3;
    EXPECT_FALSE(property.defaultValue().isValid());

    property.editor.setKind(IoMMultipleDropdownParams::kind);
    auto* multiple = property.editor.paramsOf<IoMMultipleDropdownParams>();
    multiple->items = items(3);
    multiple->defaults = Zelkor::makeBitvector(8);
    multiple->defaults.set(0).set(2);
    EXPECT_EQ(property.defaultValue(),
              QVariant(QVariantList{QStringLiteral("A"), QStringLiteral("C")}));
    multiple->defaults = Zelkor::makeBitvector(8, 5);
    EXPECT_EQ(property.defaultValue(), QVariant(QVariantList()));

    property.editor.setKind(IoMSpinboxParams::kind);
    property.editor.paramsOf<IoMSpinboxParams>()->defaultValue = 42;
    property.editor.setKind(IoMSpinboxParams::kind);
    EXPECT_EQ(property.defaultValue(), QVariant(42));
    property.editor.setKind(IoMToggleParams::kind);
    EXPECT_EQ(property.defaultValue(), QVariant(false));
    property.editor.setKind(IoMLineEditParams::kind);
    property.editor.paramsOf<IoMLineEditParams>()->defaultValue = QStringLiteral("x");
    EXPECT_EQ(property.defaultValue(), QVariant(QStringLiteral("x")));
    property.editor.setKind(IoMIpAddressParams::kind);
    EXPECT_EQ(property.defaultValue(), QVariant(QString()));
    property.editor.setKind(IoMPropertyEditorTemplate::noEditor);
    EXPECT_FALSE(property.defaultValue().isValid());
}

TEST(IoMPropertyEditorTest, EveryEditorKindRoundTripsThroughBothStreams)
{
    registerIoMMetaTypes();
    IoMConfiguration configuration;
    configuration.setShortName(QStringLiteral("All"));
    for (std::uint8_t kind : {0, 1, 2, 3, 4, 5, 11, 255}) {
        IoMPropertyTemplate property;
        property.name = QStringLiteral("p%1").arg(kind);
        property.type = 2;
        property.aka = QStringList{QStringLiteral("q"), QStringLiteral("r")};
        property.variablesEnabled = kind % 2 == 1;
        property.editor.setKind(kind);
        if (auto* d = property.editor.paramsOf<IoMDropdownParams>())
            *d = {{{QStringLiteral("one"), QVariant::fromValue(IoMVariable(3, 4))}}, 0};
        if (auto* s = property.editor.paramsOf<IoMSpinboxParams>())
            s->suffix = QStringLiteral("%");
        if (auto* s = property.editor.paramsOf<IoMDoubleSpinboxParams>())
            s->defaultValue = 0.75;
        if (auto* m = property.editor.paramsOf<IoMMultipleDropdownParams>()) {
            m->items = {{QStringLiteral("x"), 1}, {QStringLiteral("y"), 2}};
            m->defaults = Zelkor::makeBitvector(2, 1);
            m->allowAny = true;
        }
        configuration.addInstanceProperty(property);
    }
    IoMTriggerConditionActionTemplate trigger;
    trigger.name = QStringLiteral("Fired");
    trigger.kind = 0;
    trigger.properties = configuration.instanceProperties();
    configuration.setTemplates(16, {trigger});
    IoMInstanceStatusVariable status;
    status.setKey(QStringLiteral("k"));
    status.setLabel(QStringLiteral("Label"));
    configuration.addInstanceStatusVariable(status);

    IoModule module;
    module.setConfiguration(configuration);
    module.package().contributors.resize(2);
    module.package().author.url = QUrl(QStringLiteral("https://example.org/a b"));
    EXPECT_EQ(ModelTest::objectRoundTrip(module)->configuration(), configuration);
    // The text stream writes no QVariant and no set bits, so its module holds editors without
    // items and default bits.
    IoMConfiguration plain;
    for (IoMPropertyTemplate property : configuration.instanceProperties()) {
        if (auto* d = property.editor.paramsOf<IoMDropdownParams>())
            d->items.clear();
        if (auto* m = property.editor.paramsOf<IoMMultipleDropdownParams>()) {
            m->items.clear();
            m->defaults.clear();
        }
        plain.addInstanceProperty(property);
    }
    plain.addInstanceStatusVariable(status);
    module.setConfiguration(plain);
    const auto text = ModelTest::textRoundTrip(module);
    EXPECT_EQ(text->configuration(), plain);
    EXPECT_EQ(text->package(), module.package());
}

TEST(IoModuleLookupTest, TemplatesByTypeKeyAndDefaultsByName)
{
    IoModule module;
    IoMTriggerConditionActionTemplate first, second;
    first.name = QStringLiteral("Line received");
    second.name = QStringLiteral("Port opened");
    module.configuration().setTemplates(16, {first, second});
    EXPECT_EQ(module.assignTemplateId(IoMTypeKey(16, 40), 1), 40);
    module.assignTemplateId(IoMTypeKey(16, 41), 5);
    EXPECT_EQ(module.findTemplate(IoMTypeKey(16, 40)).name, QStringLiteral("Port opened"));
    EXPECT_EQ(module.templateIndex(IoMTypeKey(16, 7)), IoModule::noTemplateIndex);
    EXPECT_EQ(module.templateId(16, 1), 40);
    EXPECT_EQ(module.templateId(16, 2), IoModule::noTemplateId);
    EXPECT_EQ(module.templateId(17, 1), IoModule::noTemplateId);
    EXPECT_TRUE(module.findTemplates(19).empty());
    EXPECT_THROW(module.findTemplate(IoMTypeKey(16, 7)), std::out_of_range);
    // A key whose index lies beyond its kind's list.
    EXPECT_THROW(module.findTemplate(IoMTypeKey(16, 41)), std::out_of_range);

    IoMPropertyTemplate host, port, again;
    host.name = again.name = QStringLiteral("Host");
    port.name = QStringLiteral("Port");
    host.editor.setKind(IoMLineEditParams::kind);
    host.editor.paramsOf<IoMLineEditParams>()->defaultValue = QStringLiteral("first");
    again.editor.setKind(IoMIpAddressParams::kind);
    again.editor.paramsOf<IoMIpAddressParams>()->defaultValue = QStringLiteral("127.0.0.1");
    port.editor.setKind(IoMSpinboxParams::kind);
    for (const auto* p : {&host, &port, &again})
        module.configuration().addInstanceProperty(*p);
    module.configuration().addModuleProperty(port);
    const IoModule::Properties defaults = module.defaultInstancePropertyValues();
    EXPECT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults.at(QStringLiteral("Host")), QVariant(QStringLiteral("127.0.0.1")));
    EXPECT_EQ(defaults.at(QStringLiteral("Port")), QVariant(0));
    EXPECT_EQ(module.defaultModulePropertyValues(),
              (IoModule::Properties{{QStringLiteral("Port"), QVariant(0)}}));

    module.id = 3;
    const std::unique_ptr<IoModule> copy(module.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->configuration(), module.configuration());
    EXPECT_EQ(IoModule(module).id, Archive::INVALID_OBJECT);
}

TEST(IoModuleBadInputTest, ACutStreamFailsAndLeavesTheModule)
{
    registerIoMMetaTypes();
    const QByteArray bytes = moduleBytes(currentVersion);
    IoModule module;
    module.package().name = QStringLiteral("Kept");
    for (int size = 0; size < bytes.size(); ++size) {
        EXPECT_EQ(errorOf([&] {
                      readBytes(bytes.left(size), currentVersion,
                                [&](InStream& in) { module.streamIn(in); });
                  }),
                  "Error reading from file")
            << size;
        ASSERT_EQ(module.package().name, QStringLiteral("Kept")) << size;
    }
    // The package block's opening tag replaced by the configuration's.
    QByteArray wrong = bytes;
    const int packageTag = 4 + 2 * QStringLiteral("gate/package.json").size();
    ASSERT_EQ(wrong.mid(packageTag, 2), QByteArray::fromHex("011b"));
    wrong[packageTag + 1] = char(0x18);
    EXPECT_EQ(errorOf([&] {
                  readBytes(wrong, currentVersion, [&](InStream& in) { module.streamIn(in); });
              }),
              "Tag mismatch when trying to read opening tag IoMPackage");
}

TEST(IoModuleBadInputTest, HugeCountsReserveNothing)
{
    registerIoMMetaTypes();
    Bytes contributors;
    contributors.uuid(QUuid()).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u16(0);
    contributors.text(QString()).text(QString()).tag(282).text(QString()).text(QString());
    contributors.value(QByteArray()).block(6, 0xFFFFFFFF).tag(282).text(QString());
    Bytes templates;
    templates.text(QString()).block(6, 0).block(6, 0).block(8, 1).u32(16).block(6, 0xFFFFFFFF);
    templates.tag(279).text(QStringLiteral("one"));
    Bytes items;
    items.tag(277).u8(11).u32(0xFFFFFFFF).text(QStringLiteral("a")).variant(1);
    Bytes dropdown;
    dropdown.tag(277).u8(0).u32(0xFFFFFFFF).text(QStringLiteral("a")).variant(1);
    const TestSupport::AddressSpaceLimit limit(rlim_t(64) << 20);
    IoMPackage package;
    IoMConfiguration configuration;
    IoMPropertyEditorTemplate editor;
    EXPECT_EQ(errorOf([&] {
                  readBytes(contributors.bytes(), currentVersion,
                            [&](InStream& in) { package.read(in); });
              }),
              "Error reading from file");
    EXPECT_EQ(errorOf([&] {
                  readBytes(templates.bytes(), currentVersion,
                            [&](InStream& in) { configuration.read(in); });
              }),
              "Error reading from file");
    for (const Bytes* b : {&items, &dropdown})
        EXPECT_EQ(errorOf([&] {
                      readBytes(b->bytes(), currentVersion,
                                [&](InStream& in) { Archive::readValue(in, editor); });
                  }),
                  "Error reading from file");
}

TEST(IoModuleBadInputTest, AnUnregisteredUserTypeInAnItemIsRefused)
{
    registerIoMMetaTypes();
    // A variant of a program type no stored record may hold, with a payload behind its name.
    const QByteArray userType = QByteArray::fromHex("00000400") + QByteArray(1, '\0') +
                                QByteArray::fromHex("0000000c") + QByteArray("ForeignType\0", 12) +
                                QByteArray::fromHex("00000001");
    Bytes b;
    b.tag(277).u8(0).u32(1).text(QStringLiteral("a")).raw(userType).i32(0);
    IoMPropertyEditorTemplate editor;
    EXPECT_EQ(errorOf([&] {
                  readBytes(b.bytes(), currentVersion,
                            [&](InStream& in) { Archive::readValue(in, editor); });
              }),
              "Error reading from file");
    EXPECT_EQ(editor.kind(), 0);
    EXPECT_TRUE(editor.paramsOf<IoMDropdownParams>()->items.empty());
}

TEST(IoModuleRecordsTest, PythonStructReadsAVariableInTheModulePropertyMap)
{
    const QString python = systemPython();
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    registerIoMMetaTypes();
    IoModule module;
    module.setPropertyValues({{QStringLiteral("Level"), QVariant::fromValue(IoMVariable(3, 4))}});
    const QByteArray bytes = writeBytes([&](OutStream& out) { module.streamOut(out); });
    // The map is the last field: tag 8, count, name, then the variant of the user type
    // (QMetaType::User, null flag, type name) and its payload.
    const QString script = QStringLiteral(
        "import struct, sys\n"
        "d = bytes.fromhex(sys.argv[1])\n"
        "name = 'Level'.encode('utf-16-be')\n"
        "tail = struct.pack('>HI', 8, 1) + struct.pack('>I', len(name)) + name\n"
        "i = d.rindex(tail) + len(tail)\n"
        "t, null, n = struct.unpack_from('>IBI', d, i)\n"
        "i += 9\n"
        "tn = d[i:i + n]; i += n\n"
        "kind, index = struct.unpack_from('>bh', d, i)\n"
        "print(t, null, tn[:-1].decode(), kind, index, d[i:].hex(), len(d) - i - 3)\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, QString::fromLatin1(bytes.toHex())});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
              QStringLiteral("1024 0 IoMVariable 4 3 040003 0"));
}

TEST(IoModuleBadInputTest, FuzzEntryReadsSeedsAndTheirMutations)
{
    registerIoMMetaTypes();
    const auto run = [](quint16 version, const QByteArray& bytes) {
        QByteArray input;
        input.append(char(version >> 8)).append(char(version & 0xFF)).append(bytes);
        return fuzzIoModuleRecords(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                   std::size_t(input.size()));
    };
    EXPECT_EQ(fuzzIoModuleRecords(nullptr, 0), 0);
    for (quint16 version : {quint16(121), quint16(142), quint16(299), currentVersion}) {
        const QByteArray seed = moduleBytes(version);
        EXPECT_EQ(run(version, seed), 0);
        // Each byte in turn set to 0xFF: counts, lengths, tags and kinds out of range.
        for (int at = 0; at < seed.size(); at += 3) {
            QByteArray mutated = seed;
            mutated[at] = char(0xFF);
            ASSERT_EQ(run(version, mutated), 0) << version << " at " << at;
        }
    }
}
