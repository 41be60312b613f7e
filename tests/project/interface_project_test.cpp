// Touch interfaces travel with the project database: a configuration with its theme, pages, a
// page switcher, a font and one control of every kind is saved, opened again and saved back to
// the same bytes.
#include "model/interface/interface_button.h"
#include "model/interface/interface_clock.h"
#include "model/interface/interface_colour_picker.h"
#include "model/interface/interface_configuration.h"
#include "model/interface/interface_font.h"
#include "model/interface/interface_keypad.h"
#include "model/interface/interface_label.h"
#include "model/interface/interface_page.h"
#include "model/interface/interface_page_switcher.h"
#include "model/interface/interface_slider.h"
#include "model/interface/interface_theme.h"

#include "project/project_archive_database.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

template <class T>
void addAt(Archive::ArrayId arrayId, Archive::ObjectId id, const T& object, int dbId)
{
    Archive::addObject(arrayId, id, Archive::ObjectPtr<T>::create(object), dbId);
}

template <class T> T named(const char* name, const char* skin)
{
    T control;
    control.setName(QLatin1String(name));
    control.setSkinName(QLatin1String(skin));
    control.setRect(QRect(10, 20, 100, 60));
    return control;
}

// One configuration (id 1) with theme 2, pages 3 and 4, switcher 5, font 6 and controls 10 to
// 15, one of each kind.
void addInterface(int dbId)
{
    InterfaceButton button = named<InterfaceButton>("Scene", "Flat");
    button.setBehaviour(3);
    button.setParameterId(77);
    button.setReferencedObjectId(30);
    button.setElementNumber(1, 4);
    InterfaceSlider slider = named<InterfaceSlider>("Level", "Flat");
    slider.setElementNumber(2, 5);
    slider.setElementNumber(3, 6);
    InterfaceColourPicker picker = named<InterfaceColourPicker>("Colour", "Flat");
    picker.setColour(QStringLiteral("#204060"));
    InterfaceKeypad keypad = named<InterfaceKeypad>("Code", "");
    InterfaceLabel label = named<InterfaceLabel>("Title", "Flat");
    InterfaceClock clock = named<InterfaceClock>("Time", "Flat");
    addAt(26, 10, button, dbId);
    addAt(26, 11, slider, dbId);
    addAt(26, 12, picker, dbId);
    addAt(26, 13, keypad, dbId);
    addAt(26, 14, label, dbId);
    addAt(26, 15, clock, dbId);

    InterfaceTheme theme;
    for (int itemType : {1, 2, 3, 7})
        theme.addSkin(itemType, QStringLiteral("Flat"));
    theme.setThemeValue(1, QStringLiteral("fontSize"), 18);
    addAt(27, 2, theme, dbId);

    InterfacePage first;
    first.setUserObjectId(UserObjectId(1, QStringLiteral("Main")));
    for (Archive::ObjectId id : {10, 11, 12})
        first.addControl(id);
    first.setPageSwitcherId(5);
    first.setConfigurationId(1);
    first.setFirstReferenceId(31);
    InterfacePage second;
    second.setUserObjectId(UserObjectId(2, QString()));
    for (Archive::ObjectId id : {15, 13, 14})
        second.addControl(id);
    second.setConfigurationId(1);
    addAt(24, 3, first, dbId);
    addAt(24, 4, second, dbId);

    InterfacePageSwitcher switcher;
    switcher.insertPage(3, -1);
    switcher.insertPage(4, -1);
    switcher.setConfigurationId(1);
    addAt(25, 5, switcher, dbId);
    InterfaceFont font;
    font.setName(QStringLiteral("Body"));
    font.setFontFamily(QStringLiteral("DejaVu Sans"));
    addAt(39, 6, font, dbId);

    InterfaceConfiguration configuration;
    configuration.setName(QStringLiteral("Lobby panel"));
    configuration.setThemeId(2);
    configuration.insertPage(3, -1);
    configuration.insertPage(4, -1);
    configuration.addPageSwitcher(5);
    configuration.setSlotObject(0, 6);
    configuration.setHomePageId(3);
    addAt(22, 1, configuration, dbId);
}

// Every file of the database folder by its relative path, with its bytes.
std::map<QString, QByteArray> folderBytes(const QString& path)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        files[QDir(path).relativeFilePath(file.fileName())] = file.readAll();
    }
    return files;
}

} // namespace

TEST(InterfaceProjectTest, EveryControlKindOpensAndSavesBackAlike)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    Archive::DatabaseOpenOptions options = ProjectTest::newProjectArchiveOptions(temp.path());
    const int writer = ProjectTest::openProjectArchive(options);
    {
        Archive::EditTransaction transaction(writer);
        addInterface(writer);
        transaction.commit();
    }
    Archive::Database::save(writer, Archive::Database::SaveForce);
    Archive::Database::destroy(writer);
    const std::map<QString, QByteArray> saved = folderBytes(options.path);

    options.openExisting = true;
    const int reader = ProjectTest::openProjectArchive(options);
    const int codes[] = {138, 139, 140, 141, 142, 143};
    for (Archive::ObjectId id = 10; id <= 15; ++id) {
        const auto control = Archive::findObject<InterfaceControl>(id, reader);
        ASSERT_TRUE(control) << id;
        EXPECT_EQ(control->typeCode(), codes[id - 10]);
        EXPECT_EQ(control->rect(), QRect(10, 20, 100, 60));
    }
    const auto button = Archive::findObject<InterfaceButton>(10, reader);
    EXPECT_EQ(button->parameterId(), 77u);
    EXPECT_EQ(button->pressNumber(), 4);
    EXPECT_EQ(Archive::findObject<InterfaceSlider>(11, reader)->decrementNumber(), 6);
    EXPECT_EQ(Archive::findObject<InterfaceColourPicker>(12, reader)->colour(),
              QStringLiteral("#204060"));
    const auto configuration = Archive::findObject<InterfaceConfiguration>(1, reader);
    ASSERT_TRUE(configuration);
    const InterfaceConfiguration::ReferencedIds ids = configuration->collectReferencedIds(reader);
    EXPECT_EQ(ids[1], (std::set<std::int32_t>{31}));
    EXPECT_EQ(ids[2], (std::set<std::int32_t>{30}));

    Archive::Database::save(reader, Archive::Database::SaveForce);
    Archive::Database::destroy(reader);
    const std::map<QString, QByteArray> again = folderBytes(options.path);
    EXPECT_EQ(again.size(), saved.size());
    EXPECT_TRUE(std::any_of(saved.begin(), saved.end(), [](const auto& file) {
        return file.first.startsWith(QStringLiteral("interface_control"));
    }));
    for (const auto& file : saved)
        EXPECT_EQ(again.at(file.first), file.second) << file.first.toStdString();
}
