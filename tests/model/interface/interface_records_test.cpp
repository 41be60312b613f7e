// Touch interface configurations, pages, page switchers and fonts: defaults, list operations,
// font slots and stored forms by archive version.
#include "model/model_stream_support.h"

#include "model/interface/interface_configuration.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"

#include "archive/registry.h"

#include <memory>

using namespace ModelTest;

namespace {

template <class T> std::unique_ptr<T> readInterfaceObject(const QByteArray& bytes, quint16 version)
{
    auto object = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { object->streamIn(in); }));
    return object;
}

template <class T> QByteArray interfaceBytes(const T& object)
{
    return writeBytes([&](OutStream& out) { object.streamOut(out); });
}

// A configuration's fields after the header, as a new configuration stores them.
Bytes& configurationTail(Bytes& bytes, quint16 version = currentVersion)
{
    bytes.u32(0).u32(0xFFFFFFFFu).block(6, 0).block(9, 0).u32(0xFFFFFFFFu);
    bytes.text(QString()).u8(3).i32(0);
    if (version >= 30)
        bytes.boolean(false);
    return bytes;
}

} // namespace

TEST(InterfaceConfigurationTest, NewConfigurationDefaultsAndBytes)
{
    InterfaceConfiguration configuration;
    EXPECT_EQ(configuration.header().orientation(), 1);
    EXPECT_EQ(configuration.header().screenFirst(), 480);
    EXPECT_EQ(configuration.header().screenSecond(), 272);
    EXPECT_EQ(configuration.header().orientedWidth(), -1);
    EXPECT_EQ(configuration.number(), 0u);
    EXPECT_EQ(configuration.themeId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(configuration.homePageId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(configuration.storedByte(), 3);
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(configuration.getSlotObject(slot), Archive::INVALID_OBJECT);
    Bytes bytes;
    bytes.tag(135).text(QString()).u8(1).u16(480).u16(272).u8(0);
    EXPECT_EQ(interfaceBytes(configuration), configurationTail(bytes).bytes());
}

TEST(InterfaceConfigurationTest, SlotAssignmentsKeepTheFirst)
{
    InterfaceConfiguration configuration;
    configuration.setSlotObject(0, 7);
    configuration.setSlotObject(0, 9);
    EXPECT_EQ(configuration.getSlotObject(0), 7u);
    configuration.setSlotObject(0, Archive::INVALID_OBJECT);
    configuration.setSlotObject(0, 9);
    EXPECT_EQ(configuration.getSlotObject(0), 9u);
    configuration.setSlotObject(3, 2);
    const auto read = objectRoundTrip(configuration);
    EXPECT_EQ(read->getSlotObject(0), 9u);
    EXPECT_EQ(read->getSlotObject(3), 2u);
    EXPECT_EQ(read->getSlotObject(1), Archive::INVALID_OBJECT);
}

TEST(InterfaceConfigurationTest, ScreenSizeAndOrientation)
{
    InterfaceConfiguration configuration;
    configuration.setScreenSize(272, 480);
    EXPECT_EQ(configuration.header().screenFirst(), 480);
    EXPECT_EQ(configuration.header().orientedWidth(), 480);
    EXPECT_EQ(configuration.header().orientedHeight(), 272);
    configuration.setOrientation(0);
    EXPECT_EQ(configuration.header().orientedWidth(), 272);
    EXPECT_EQ(configuration.header().orientedHeight(), 480);
    configuration.setName(QStringLiteral("Lobby\nPanel"));
    EXPECT_EQ(configuration.name(), QStringLiteral("Lobby Panel"));
}

TEST(InterfaceConfigurationTest, PageList)
{
    InterfaceConfiguration configuration;
    for (std::int32_t id : {10, 11, 12})
        configuration.insertPage(id, -1);
    EXPECT_EQ(configuration.insertPage(13, 99), 3);
    EXPECT_EQ(configuration.insertPage(14, -1), 4);
    EXPECT_EQ(configuration.insertPage(15, 0), 0);
    EXPECT_EQ(configuration.removePage(40), -1);
    EXPECT_EQ(configuration.removePage(10), 1);
    EXPECT_EQ(configuration.pageAt(0), 15);
    EXPECT_EQ(configuration.pageAt(9), -1);
    configuration.swapPages(0, 1);
    EXPECT_EQ(configuration.indexOfPage(15), 1);
    configuration.addPageSwitcher(4);
    configuration.addPageSwitcher(4);
    EXPECT_EQ(configuration.pageSwitcherIds().size(), 1u);
    const auto read = objectRoundTrip(configuration);
    EXPECT_EQ(read->pageIds(), configuration.pageIds());
    EXPECT_EQ(read->pageSwitcherIds(), configuration.pageSwitcherIds());
}

TEST(InterfaceConfigurationTest, OlderHeadersByVersion)
{
    // 110: one font id for slot 0 (-1 none); 90: a dropped text, no slot; 372: default size.
    {
        Bytes bytes;
        bytes.tag(135).text(QStringLiteral("A")).u8(1).u32(5);
        const auto read =
            readInterfaceObject<InterfaceConfiguration>(configurationTail(bytes, 110).bytes(), 110);
        EXPECT_EQ(read->getSlotObject(0), 5u);
    }
    {
        Bytes bytes;
        bytes.tag(135).text(QStringLiteral("A")).u8(1).u32(0xFFFFFFFFu);
        const auto read =
            readInterfaceObject<InterfaceConfiguration>(configurationTail(bytes, 110).bytes(), 110);
        EXPECT_TRUE(read->header().fontSlots().empty());
    }
    {
        Bytes bytes;
        bytes.tag(135).text(QStringLiteral("A")).u8(1).text(QStringLiteral("font"));
        const auto read =
            readInterfaceObject<InterfaceConfiguration>(configurationTail(bytes, 90).bytes(), 90);
        EXPECT_TRUE(read->header().fontSlots().empty());
    }
    {
        Bytes bytes;
        bytes.tag(135).text(QStringLiteral("A")).u8(1).u8(0);
        const auto read =
            readInterfaceObject<InterfaceConfiguration>(configurationTail(bytes, 372).bytes(), 372);
        EXPECT_EQ(read->header().screenFirst(), 480);
        EXPECT_EQ(read->header().orientedWidth(), 480);
    }
    {
        Bytes bytes;
        bytes.tag(135).text(QStringLiteral("A")).u8(2).u16(1024).u16(768).u8(2);
        bytes.u8(1).u32(8).u8(1).u32(9);
        const auto read =
            readInterfaceObject<InterfaceConfiguration>(configurationTail(bytes, 373).bytes(), 373);
        EXPECT_EQ(read->header().orientedWidth(), 768);
        EXPECT_EQ(read->getSlotObject(1), 8u);
    }
    {
        Bytes bytes;
        bytes.tag(135).text(QStringLiteral("A")).u8(1).text(QString());
        const auto read =
            readInterfaceObject<InterfaceConfiguration>(configurationTail(bytes, 29).bytes(), 29);
        EXPECT_FALSE(read->storedFlag());
    }
}

TEST(InterfaceConfigurationTest, CloneKeepsTheRevision)
{
    InterfaceConfiguration first;
    InterfaceConfiguration second;
    EXPECT_EQ(second.revision(), first.revision() + 1);
    first.id = 5;
    std::unique_ptr<InterfaceConfiguration> copy(first.clone());
    EXPECT_EQ(copy->revision(), first.revision());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_GT(first.touchRevision(), second.revision());
}

TEST(InterfacePageTest, NewPageRoundTripAndBackground)
{
    InterfacePage page;
    const auto read = objectRoundTrip(page);
    EXPECT_EQ(read->storedByte(), 3);
    EXPECT_EQ(read->firstReferenceId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(read->secondReferenceId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(read->pageSwitcherId(), Archive::INVALID_OBJECT);
    EXPECT_EQ(read->configurationId(), Archive::INVALID_OBJECT);
    page.setBackgroundGradient(Gradient());
    EXPECT_EQ(page.backgroundColour(), QStringLiteral("#ffffff"));
    EXPECT_EQ(page.backgroundStyle(), 0);
    page.setBackgroundColour(QStringLiteral("#000000"));
    EXPECT_EQ(page.backgroundStyle(), -1);
    page.addControl(4);
    page.addControl(4);
    page.addControl(2);
    EXPECT_EQ(page.controlIds(), (InterfacePage::ControlIds{4, 2}));
    page.removeControl(9);
    page.removeControl(4);
    EXPECT_EQ(page.controlIds(), (InterfacePage::ControlIds{2}));
}

TEST(InterfacePageTest, OlderPagesByVersion)
{
    const auto pageBytes = [](quint16 version, const std::vector<quint32>& controls) {
        Bytes bytes;
        if (version >= 300)
            bytes.tag(441).u32(4).text(QStringLiteral("Main"));
        else if (version >= 3)
            bytes.text(QStringLiteral("Main")).u32(4);
        else
            bytes.text(QStringLiteral("Main"));
        if (version <= 40)
            bytes.i32(77);
        bytes.u32(0xFFFFFFFFu).text(QString()).text(QString()).u32(0);
        bytes.u32(0xFFFFFFFFu).u32(0xFFFFFFFFu).u8(3);
        bytes.block(version <= 439 ? 9 : 6, quint32(controls.size()));
        for (quint32 id : controls)
            bytes.u32(id);
        bytes.u32(2).u32(1).text(QString()).tag(144).u8(0).u8(0).block(6, 0);
        return bytes.bytes();
    };
    const auto v2 = readInterfaceObject<InterfacePage>(pageBytes(2, {}), 2);
    EXPECT_EQ(v2->number(), 0u);
    EXPECT_EQ(v2->userObjectId().name(), QStringLiteral("Main"));
    const auto v40 = readInterfaceObject<InterfacePage>(pageBytes(40, {}), 40);
    EXPECT_EQ(v40->number(), 4u);
    const auto v439 = readInterfaceObject<InterfacePage>(pageBytes(439, {3, 5, 7}), 439);
    EXPECT_EQ(v439->controlIds(), (InterfacePage::ControlIds{3, 5, 7}));
    const auto v440 = readInterfaceObject<InterfacePage>(pageBytes(440, {7, 3, 5}), 440);
    EXPECT_EQ(v440->controlIds(), (InterfacePage::ControlIds{7, 3, 5}));
    EXPECT_EQ(v440->pageSwitcherId(), 2u);
    EXPECT_EQ(v440->configurationId(), 1u);
    EXPECT_EQ(interfaceBytes(*v440), pageBytes(currentVersion, {7, 3, 5}));
}

TEST(InterfacePageSwitcherTest, DefaultsPagesAndVersions)
{
    InterfacePageSwitcher switcher;
    EXPECT_EQ(switcher.style(), 3);
    EXPECT_EQ(switcher.fontFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(switcher.backgroundGradient().stops().size(), 3u);
    EXPECT_EQ(switcher.buttonHighlight(), QStringLiteral("#4682B4"));
    switcher.insertPage(1, -1);
    switcher.insertPage(2, -1);
    switcher.insertPage(3, 99);
    switcher.insertPage(4, 0);
    EXPECT_EQ(switcher.pageIds(), (InterfacePageSwitcher::PageIds{4, 1, 2, 3}));
    EXPECT_EQ(switcher.removePage(9), -1);
    EXPECT_EQ(switcher.removePage(1), 1);
    EXPECT_TRUE(switcher.containsPage(3));
    const auto read = objectRoundTrip(switcher);
    EXPECT_EQ(interfaceBytes(*read), interfaceBytes(switcher));
    EXPECT_EQ(read->backgroundGradient(), switcher.backgroundGradient());

    // Version 13: no identity; version 75: no font family, which stays the default.
    InterfacePageSwitcher named;
    named.setUserObjectId(UserObjectId(5, QStringLiteral("Bar")));
    named.setFontFamily(QStringLiteral("Serif"));
    QByteArray current = interfaceBytes(named);
    const QByteArray identity = Bytes().tag(441).u32(5).text(QStringLiteral("Bar")).bytes();
    const QByteArray family = Bytes().text(QStringLiteral("Serif")).bytes();
    QByteArray v13 = current.mid(identity.size());
    const int familyAt = v13.indexOf(family);
    ASSERT_GT(familyAt, 0);
    v13.remove(familyAt, family.size());
    const auto old = readInterfaceObject<InterfacePageSwitcher>(v13, 13);
    EXPECT_EQ(old->number(), 0u);
    EXPECT_EQ(old->fontFamily(), QStringLiteral("DejaVu Sans"));
}

TEST(InterfaceFontTest, StoredByteFromVersion120)
{
    InterfaceFont font;
    font.setName(QStringLiteral("Title"));
    font.setNumber(2);
    font.setStoredByte(9);
    font.setFontFamily(QStringLiteral("DejaVu Sans"));
    const QByteArray bytes = Bytes()
                                 .text(QStringLiteral("Title"))
                                 .u32(2)
                                 .u8(9)
                                 .uuid(QUuid())
                                 .text(QStringLiteral("DejaVu Sans"))
                                 .bytes();
    EXPECT_EQ(interfaceBytes(font), bytes);
    EXPECT_EQ(readInterfaceObject<InterfaceFont>(bytes, 120)->storedByte(), 9);
    const auto v119 = readInterfaceObject<InterfaceFont>(
        Bytes().text(QStringLiteral("T")).u32(3).uuid(QUuid()).text(QString()).bytes(), 119);
    EXPECT_EQ(v119->storedByte(), 0);
    EXPECT_EQ(v119->number(), 3u);
}

TEST(InterfaceRecordsTest, RegistryMakesEachClass)
{
    for (int code : {136, 145, 146, 295}) {
        SCOPED_TRACE(code);
        const std::unique_ptr<Archive::ObjectBase> object = Archive::Registry::createObject(code);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->typeCode(), code);
        object->id = 4;
        const std::unique_ptr<Archive::ObjectBase> copy(object->clone());
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    }
    EXPECT_EQ(getArrayIdForType<InterfaceConfiguration>(), 22u);
    EXPECT_EQ(getArrayIdForType<InterfacePage>(), 24u);
    EXPECT_EQ(getArrayIdForType<InterfacePageSwitcher>(), 25u);
    EXPECT_EQ(getArrayIdForType<InterfaceFont>(), 39u);
}
