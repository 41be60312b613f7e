#include "touch/appengine/theme_library_model.h"
#include "touch/appengine/theme_library_service.h"

#include "touch/base/theme_library.h"

#include "support/resource_file_bytes.h"
#include "support/test_files.h"

#include <QAbstractItemModelTester>
#include <QIdentityProxyModel>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

namespace {

const QUuid standardTheme(QStringLiteral("{5f1c2a7e-3b9d-4e60-8a24-71d0c6b3e915}"));
const QUuid twinTheme(QStringLiteral("{00000000-0000-0000-0000-00000000c0de}"));

// A theme whose skins 4 and 4 share an id, with a readable PNG preview for the first.
void writeTwinSkinTheme(const QString& folder)
{
    TestFiles::writeFile(folder + QStringLiteral("/theme.rcc"), ResourceFileBytes::theme());
    QImage red(4, 3, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder + QStringLiteral("/red.png")));
    TestFiles::writeFile(folder + QStringLiteral("/theme.json"),
                         "{\"uuid\":\"" + twinTheme.toString().toLatin1() +
                             "\",\"name\":\"Twin\",\"preview\":\"missing.png\",\"skins\":["
                             "{\"id\":4,\"name\":\"First\",\"preview\":\"red.png\"},"
                             "{\"id\":4,\"name\":\"Second\",\"preview\":\"missing.png\"}]}");
}

class ThemeLibraryModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        writeTwinSkinTheme(m_folder.path() + QStringLiteral("/twin"));
        m_library.loadFromFolders({QStringLiteral(TOUCH_TEST_THEMES_FOLDER), m_folder.path()});
    }

    QTemporaryDir m_folder;
    Touch::ThemeLibrary m_library{false};
};

TEST_F(ThemeLibraryModelTest, ThemesAndSkinsCarryTheirRoles)
{
    ThemeLibraryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.rebuild(m_library);
    ASSERT_EQ(model.rowCount(), 2);
    const QModelIndex standard = model.themeIndex(standardTheme);
    ASSERT_TRUE(standard.isValid());
    EXPECT_EQ(standard.data(257).toUuid(), standardTheme);
    EXPECT_EQ(standard.data(260).toString(), QStringLiteral("Standard"));
    EXPECT_FALSE(standard.data(258).isValid());
    EXPECT_FALSE(standard.data(259).value<QPixmap>().isNull()) << "the SVG preview reads";
    ASSERT_EQ(model.rowCount(standard), 2);
    const QModelIndex light = model.skinIndex(standardTheme, 1);
    EXPECT_EQ(light.parent(), standard);
    EXPECT_EQ(light.data(258).toInt(), 1);
    EXPECT_EQ(light.data(260).toString(), QStringLiteral("Light"));
    EXPECT_FALSE(light.data(257).isValid());
    EXPECT_FALSE(light.data(259).value<QPixmap>().isNull());
}

TEST_F(ThemeLibraryModelTest, TwoSkinsOfOneIdShowTheFirstPreviewAndIndex)
{
    ThemeLibraryModel model;
    model.rebuild(m_library);
    const QModelIndex twin = model.themeIndex(twinTheme);
    ASSERT_EQ(model.rowCount(twin), 2);
    EXPECT_TRUE(twin.data(259).value<QPixmap>().isNull()) << "a missing preview is a null pixmap";
    const QModelIndex first = model.index(0, 0, twin);
    const QModelIndex second = model.index(1, 0, twin);
    EXPECT_EQ(model.skinIndex(twinTheme, 4), first);
    EXPECT_EQ(second.data(260).toString(), QStringLiteral("Second"));
    EXPECT_EQ(first.data(259).value<QPixmap>().size(), QSize(4, 3));
    EXPECT_EQ(second.data(259).value<QPixmap>().size(), QSize(4, 3));
}

TEST_F(ThemeLibraryModelTest, UnknownThemesAndClearedModelsGiveInvalidIndexes)
{
    ThemeLibraryModel model;
    model.rebuild(m_library);
    EXPECT_FALSE(model.themeIndex(QUuid::createUuid()).isValid());
    EXPECT_FALSE(model.skinIndex(standardTheme, 7).isValid());
    EXPECT_FALSE(model.skinIndex(QUuid::createUuid(), 0).isValid());
    model.clear();
    EXPECT_FALSE(model.themeIndex(standardTheme).isValid());
    EXPECT_FALSE(model.skinIndex(standardTheme, 0).isValid());
    // A second rebuild appends; the first items stay the ones found.
    model.rebuild(m_library);
    model.rebuild(m_library);
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.themeIndex(standardTheme).row(), 0);
}

TEST_F(ThemeLibraryModelTest, ShippedThemeHoldsItsWindow)
{
    const Touch::ThemeDescription* theme = m_library.find(standardTheme);
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->revision, 1);
    ASSERT_EQ(theme->skins.size(), 2u);
    EXPECT_EQ(m_library.skinName(standardTheme, 0), QStringLiteral("Dark"));
    const QString root = QStringLiteral("/t171-standard");
    ASSERT_TRUE(QResource::registerResource(m_library.rccPath(standardTheme), root));
    EXPECT_TRUE(QFile::exists(QStringLiteral(":") + root + QStringLiteral("/ProjectWindow.qml")));
    QResource::unregisterResource(m_library.rccPath(standardTheme), root);
}

TEST_F(ThemeLibraryModelTest, ARefusedThemeIsListedDisabledWithItsReason)
{
    const QString folder = m_folder.path() + QStringLiteral("/broken");
    TestFiles::writeFile(
        folder + QStringLiteral("/theme.json"),
        "{\"uuid\":\"{00000000-0000-0000-0000-0000000000bb}\",\"name\":\"Broken\"}");
    TestFiles::writeFile(folder + QStringLiteral("/theme.rcc"),
                         ResourceFileBytes::theme().left(30));
    Touch::ThemeLibrary library(false);
    library.loadFromFolders({QStringLiteral(TOUCH_TEST_THEMES_FOLDER), m_folder.path()});
    ThemeLibraryModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.rebuild(library);
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex refused = model.index(2, 0);
    EXPECT_EQ(model.flags(refused), Qt::NoItemFlags);
    EXPECT_FALSE(refused.data(ThemeLibraryModel::UuidRole).isValid());
    const QString message = refused.data(ThemeLibraryModel::MessageRole).toString();
    EXPECT_TRUE(
        message.startsWith(QStringLiteral("Broken cannot be used: its theme.rcc is damaged")))
        << message.toStdString();
    EXPECT_EQ(refused.data(ThemeLibraryModel::NameRole).toString(), message);
    // The sound themes keep their rows.
    EXPECT_EQ(model.themeIndex(standardTheme).row(), 0);
}

TEST_F(ThemeLibraryModelTest, ServiceAnswersRevisionsAndSkins)
{
    ThemeLibraryService service(false);
    EXPECT_EQ(service.revision(standardTheme), -1);
    service.setWorkingFolder(m_folder.path() + QStringLiteral("/working"));
    service.setSearchFolders({QStringLiteral(TOUCH_TEST_THEMES_FOLDER)});
    EXPECT_TRUE(service.contains(standardTheme));
    EXPECT_EQ(service.defaultThemeId(), standardTheme);
    EXPECT_EQ(service.revision(standardTheme), 1);
    const auto theme = service.findTheme(standardTheme);
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->name, QStringLiteral("Standard"));
    EXPECT_EQ(theme->skinIds, (std::vector<Touch::SkinId>{0, 1}));
    EXPECT_FALSE(service.findTheme(twinTheme));
}

// Shows the name as the tree's text, as a picker does.
class NameAsText : public QIdentityProxyModel
{
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        return QIdentityProxyModel::data(index, role == Qt::DisplayRole ? 260 : role);
    }
};

TEST_F(ThemeLibraryModelTest, TreeExpandsByClickAndWalksToASkinByKeys)
{
    ThemeLibraryModel model;
    model.rebuild(m_library);
    NameAsText names;
    names.setSourceModel(&model);
    QTreeView view;
    view.setModel(&names);
    view.resize(300, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QModelIndex standard = names.mapFromSource(model.themeIndex(standardTheme));
    const QRect row = view.visualRect(standard);
    // The branch indicator sits left of the item's text.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                      QPoint(row.left() - view.indentation() / 2, row.center().y()));
    ASSERT_TRUE(view.isExpanded(standard));
    view.setCurrentIndex(standard);
    QTest::keyClick(view.viewport(), Qt::Key_Down);
    QTest::keyClick(view.viewport(), Qt::Key_Down);
    EXPECT_EQ(names.mapToSource(view.currentIndex()), model.skinIndex(standardTheme, 1));
    EXPECT_EQ(view.currentIndex().data().toString(), QStringLiteral("Light"));
}

} // namespace
