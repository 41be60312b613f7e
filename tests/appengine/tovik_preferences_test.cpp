// The application preferences over a temporary settings store: the defaults, the four toggle
// actions, what reaches the store file (read back with python3's configparser) and stored
// values of the wrong type or out of range.
#include "appengine/theme_icon_hook.h"
#include "appengine/tovik_preferences.h"
#include "protocols/python_script.h"

#include "support/settings_sandbox.h"

#include "zelkor_core/software_version.h"
#include "zelkor_core/versioned_settings.h"

#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

class TovikPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { clearDefaultSettings(); }
    void TearDown() override { clearDefaultSettings(); }

    // Writes raw values as an earlier run would have stored them.
    static void store(const QString& key, const QVariant& value)
    {
        VersionedSettings settings(SoftwareVersion::current());
        settings.setValue(key, value);
        settings.settings().sync();
    }

    // The value configparser finds for a key of this version's section; "<missing>" if none.
    static QString iniValue(const QString& key)
    {
        const QString python = systemPython();
        if (python.isEmpty())
            return QStringLiteral("<no python3>");
        const QString file = QSettings().fileName();
        QString section = SoftwareVersion::toString(SoftwareVersion::current());
        QString option = key;
        option.replace(QLatin1Char('/'), QLatin1Char('\\'));
        QProcess process;
        process.start(python,
                      {QStringLiteral("-c"),
                       QStringLiteral("import configparser, sys\n"
                                      "p = configparser.ConfigParser(interpolation=None)\n"
                                      "p.optionxform = str\n"
                                      "p.read(sys.argv[1])\n"
                                      "print(p.get(sys.argv[2], sys.argv[3], fallback='<missing>'),"
                                      " end='')\n"),
                       file, section, option});
        if (!process.waitForFinished(20000))
            return QStringLiteral("<timeout>");
        return QString::fromUtf8(process.readAllStandardOutput());
    }
};

TEST_F(TovikPreferencesTest, FreshStoreGivesTheDefaults)
{
    const TovikPreferences preferences;
    struct Expected
    {
        uint id;
        QVariant value;
        int type;
    };
    const Expected table[] = {
        {0, QStringLiteral("dark"), QMetaType::QString},
        {1, QString(), QMetaType::QString},
        {2, QStringLiteral("false"), QMetaType::QString},
        {3, QStringLiteral("true"), QMetaType::QString},
        {4, QStringLiteral("true"), QMetaType::QString},
        {5, true, QMetaType::Bool},
        {6, QVariant::fromValue(Zelkor::LengthUnit::None), qMetaTypeId<Zelkor::LengthUnit>()},
        {7, false, QMetaType::Bool},
        {8, 100, QMetaType::Int},
        {9, false, QMetaType::Bool},
        {10, qlonglong(2000), QMetaType::LongLong},
        {11, true, QMetaType::Bool},
    };
    for (const Expected& row : table) {
        const QVariant value = preferences.value(row.id);
        EXPECT_EQ(value.userType(), row.type) << "id " << row.id;
        if (row.type == qMetaTypeId<Zelkor::LengthUnit>())
            EXPECT_EQ(value.value<Zelkor::LengthUnit>(), Zelkor::LengthUnit::None);
        else
            EXPECT_EQ(value, row.value) << "id " << row.id;
    }
    EXPECT_FALSE(preferences.value(12).isValid());
    EXPECT_EQ(QString::fromLatin1(QMetaType::typeName(qMetaTypeId<Zelkor::LengthUnit>())),
              QStringLiteral("Zelkor::LengthUnit"));
}

TEST_F(TovikPreferencesTest, ToggleActionsFollowTheStore)
{
    const TovikPreferences preferences;
    EXPECT_EQ(preferences.action(0), nullptr);
    EXPECT_EQ(preferences.action(6), nullptr);
    EXPECT_EQ(preferences.action(99), nullptr);
    struct Row
    {
        uint id;
        bool checked;
        const char* text;
        const char* toolTip;
    };
    const Row rows[] = {
        {2, false, "Browser", "Show or hide the browser"},
        {3, true, "Properties", "Show or hide the property editor"},
        {4, true, "Tools", "Show or hide tools"},
        {5, true, "Snap to grid", "Toggle item snapping to grid "},
    };
    for (const Row& row : rows) {
        QAction* action = preferences.action(row.id);
        ASSERT_NE(action, nullptr) << row.id;
        EXPECT_TRUE(action->isCheckable());
        EXPECT_EQ(action->isChecked(), row.checked) << row.id;
        EXPECT_EQ(action->data().toUInt(), row.id);
        EXPECT_EQ(action->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(action->toolTip(), QString::fromUtf8(row.toolTip));
        EXPECT_EQ(action->parent(), &preferences);
    }
}

TEST_F(TovikPreferencesTest, CheckingTheBrowserStoresABool)
{
    TovikPreferences preferences;
    QSignalSpy spy(&preferences, &Preferences::valueChanged);
    preferences.action(2)->setChecked(true);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toUInt(), 2u);
    EXPECT_EQ(spy.at(0).at(1), QVariant(true));
    EXPECT_EQ(preferences.value(2).userType(), QMetaType::Bool);
    EXPECT_TRUE(preferences.value(2).toBool());

    // Re-checking the snap action, which already matches, changes nothing.
    preferences.action(5)->setChecked(true);
    preferences.action(5)->toggled(true);
    EXPECT_EQ(spy.count(), 1);

    preferences.action(3)->setChecked(false);
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(1).at(0).toUInt(), 3u);
    EXPECT_EQ(spy.at(1).at(1), QVariant(false));
}

TEST_F(TovikPreferencesTest, AValueSetDirectlyChecksItsAction)
{
    TovikPreferences preferences;
    struct Row
    {
        uint id;
        bool value;
    };
    const Row rows[] = {{2, true}, {2, false}, {3, false}, {4, false}, {4, true}, {5, false}};
    for (const Row& row : rows) {
        preferences.setValue(row.id, row.value);
        EXPECT_EQ(preferences.action(row.id)->isChecked(), row.value) << row.id;
        EXPECT_EQ(preferences.value(row.id).toBool(), row.value) << row.id;
    }
    // The action toggled after that stores the opposite again.
    preferences.action(5)->toggle();
    EXPECT_TRUE(preferences.value(5).toBool());
}

TEST_F(TovikPreferencesTest, ValuesReachTheStoreFileAndComeBack)
{
    {
        TovikPreferences preferences;
        preferences.action(2)->setChecked(true);
        preferences.action(5)->setChecked(false);
        preferences.setValue(6, lengthUnitVariant(Zelkor::LengthUnit::Meters));
        preferences.setValue(10, qlonglong(5000));
        preferences.setValue(0, QStringLiteral("light"));
    }
    if (systemPython().isEmpty())
        GTEST_SKIP() << "python3 is needed to read the store file";
    EXPECT_EQ(iniValue(QStringLiteral("Preference/UI/BrowserVisible")), QStringLiteral("true"));
    EXPECT_EQ(iniValue(QStringLiteral("Preference/Canvas/SnapToGrid")), QStringLiteral("false"));
    EXPECT_EQ(iniValue(QStringLiteral("Preference/NewProject/CanvasUnits")), QStringLiteral("3"));
    EXPECT_EQ(iniValue(QStringLiteral("Preference/Scenes/DefaultFadeTime")),
              QStringLiteral("5000"));
    EXPECT_EQ(iniValue(QStringLiteral("Preference/System/Theme")), QStringLiteral("light"));
    // Never set: never written.
    EXPECT_EQ(iniValue(QStringLiteral("Preference/Cloud/TransferProjectAfterUpload")),
              QStringLiteral("<missing>"));

    const TovikPreferences again;
    EXPECT_TRUE(again.action(2)->isChecked());
    EXPECT_FALSE(again.action(5)->isChecked());
    EXPECT_EQ(again.value(6).value<Zelkor::LengthUnit>(), Zelkor::LengthUnit::Meters);
    EXPECT_EQ(again.value(10), QVariant(qlonglong(5000)));
    EXPECT_EQ(again.value(0), QVariant(QStringLiteral("light")));
}

TEST_F(TovikPreferencesTest, StoredUnitOfThreeReadsAsMetres)
{
    store(QStringLiteral("Preference/NewProject/CanvasUnits"), 3);
    const TovikPreferences preferences;
    EXPECT_EQ(preferences.value(6).value<Zelkor::LengthUnit>(), Zelkor::LengthUnit::Meters);
}

struct BadValue
{
    uint id;
    const char* key;
    QVariant stored;
};

class TovikPreferencesBadInputTest : public TovikPreferencesTest,
                                     public ::testing::WithParamInterface<BadValue>
{
};

TEST_P(TovikPreferencesBadInputTest, WrongOrOutOfRangeValueGivesTheDefault)
{
    const BadValue c = GetParam();
    clearDefaultSettings();
    QVariant expected;
    {
        const TovikPreferences fresh;
        expected = fresh.value(c.id);
    }
    store(QLatin1String(c.key), c.stored);
    const TovikPreferences preferences;
    const QVariant value = preferences.value(c.id);
    EXPECT_EQ(value.userType(), expected.userType()) << c.key;
    if (c.id == 6)
        EXPECT_EQ(value.value<Zelkor::LengthUnit>(), Zelkor::LengthUnit::None);
    else
        EXPECT_EQ(value, expected) << c.key;
}

INSTANTIATE_TEST_SUITE_P(
    EveryId, TovikPreferencesBadInputTest,
    ::testing::Values(
        BadValue{0, "Preference/System/Theme", QStringList{"a", "b"}},
        BadValue{1, "Preference/System/Language", QStringList{"en", "de"}},
        BadValue{2, "Preference/UI/BrowserVisible", QStringLiteral("maybe")},
        BadValue{3, "Preference/UI/PropertiesVisible", QStringLiteral("")},
        BadValue{4, "Preference/UI/ToolsVisible", QStringList{"true", "false"}},
        BadValue{5, "Preference/Canvas/SnapToGrid", QStringLiteral("yes")},
        BadValue{6, "Preference/NewProject/CanvasUnits", -1},
        BadValue{6, "Preference/NewProject/CanvasUnits", 6},
        BadValue{6, "Preference/NewProject/CanvasUnits", QStringLiteral("metres")},
        BadValue{7, "Preference/NewProject/CanvasGridVisible", QStringLiteral("2")},
        BadValue{8, "Preference/NewProject/CanvasGridSpacing", QStringLiteral("wide")},
        BadValue{8, "Preference/NewProject/CanvasGridSpacing", 0},
        BadValue{8, "Preference/NewProject/CanvasGridSpacing", qlonglong(1) << 40},
        BadValue{9, "Preference/UpdateSoftware/NotifyBetaReleases", QStringLiteral("on")},
        BadValue{10, "Preference/Scenes/DefaultFadeTime", QStringLiteral("two seconds")},
        BadValue{10, "Preference/Scenes/DefaultFadeTime", -5},
        BadValue{10, "Preference/Scenes/DefaultFadeTime", QStringLiteral("1.5")},
        BadValue{11, "Preference/Cloud/TransferProjectAfterUpload", QStringLiteral("")}));

TEST_F(TovikPreferencesTest, AcceptedStoredValues)
{
    store(QStringLiteral("Preference/UI/ToolsVisible"), QStringLiteral("FALSE"));
    store(QStringLiteral("Preference/Canvas/SnapToGrid"), QStringLiteral("false"));
    store(QStringLiteral("Preference/NewProject/CanvasGridSpacing"), QStringLiteral("250"));
    store(QStringLiteral("Preference/Scenes/DefaultFadeTime"), QStringLiteral("0"));
    store(QStringLiteral("Preference/System/Language"), QStringLiteral("de_DE"));
    const TovikPreferences preferences;
    EXPECT_EQ(preferences.value(4), QVariant(QStringLiteral("false")));
    EXPECT_FALSE(preferences.action(4)->isChecked());
    EXPECT_EQ(preferences.value(5), QVariant(false));
    EXPECT_EQ(preferences.value(8), QVariant(250));
    EXPECT_EQ(preferences.value(10), QVariant(qlonglong(0)));
    EXPECT_EQ(preferences.value(1), QVariant(QStringLiteral("de_DE")));
}

TEST_F(TovikPreferencesTest, IconsComeFromTheInstalledHook)
{
    TovikPreferences preferences;
    preferences.setActionIcons();
    EXPECT_TRUE(preferences.action(5)->icon().isNull());

    QStringList names;
    ThemeIconHook::install([&names](const QString& name, const ThemeIconHook::Variants&) {
        names << name;
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        return QIcon(pixmap);
    });
    preferences.setActionIcons();
    ThemeIconHook::install({});
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (QStringList{"browser", "properties", "snap", "tools"}));
    EXPECT_FALSE(preferences.action(2)->icon().isNull());
}

} // namespace
