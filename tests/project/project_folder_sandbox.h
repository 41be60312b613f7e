// A data location of the test's own: HOME points at a temporary folder and QStandardPaths runs
// in test mode, so that working folders of the project documents land below it and vanish with
// it. Also builds project files (a header in front of a packed folder) and a test edition.
#pragma once

#include "support/test_files.h"
#include "support/working_folder_packing.h"

#include "project/data_file_header.h"
#include "project/flavour_definition.h"

#include "model/gui_features.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ProjectTest {

class TestRotaryDial : public RotaryDialProperties
{
public:
    QString runPositionLabel() const override { return QStringLiteral("RUN"); }
    int programPositionCount() const override { return 4; }
    QString programPositionLabel(int index) const override
    {
        return QStringLiteral("PG%1").arg(index + 1);
    }
};

// An edition for the tests, with the flavour code they choose.
class TestFlavour : public FlavourDefinition
{
public:
    explicit TestFlavour(int code = 3)
        : FlavourDefinition(std::make_unique<TestRotaryDial>(), nullptr, Links()), m_code(code)
    {
    }
    int flavourCode() const override { return m_code; }
    void applyGuiFeatureDefaults(GuiFeatures& features) const override
    {
        features.setState(5, GuiFeatures::Enabled);
    }

private:
    int m_code;
};

class ProjectFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        previousHome = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(home.path()));
        QStandardPaths::setTestModeEnabled(true);
        root = QStandardPaths::writableLocation(QStandardPaths::DataLocation) +
               QStringLiteral("/projects/");
        ASSERT_TRUE(root.startsWith(home.path()));
        ASSERT_TRUE(QDir().mkpath(root));
    }

    void TearDown() override
    {
        QStandardPaths::setTestModeEnabled(false);
        qputenv("HOME", previousHome);
    }

    // A folder of the sandbox (made), outside the working-folder root.
    QString sourceFolder(const QString& name)
    {
        const QString path = home.path() + QStringLiteral("/sources/") + name;
        QDir().mkpath(path);
        return path;
    }

    // The header bytes of a version 4 file, or the older layout cut to `version`.
    static QByteArray headerOf(const QUuid& uuid, quint16 version = 4, quint8 productKind = 2,
                               quint8 editionCode = 3)
    {
        DataFileHeader header;
        header.uuid = uuid;
        header.productKind = productKind;
        header.editionCode = editionCode;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        writeDataFileHeader(header, buffer);
        static const int lengths[] = {22, 23, 27, 28, 29};
        bytes = bytes.left(lengths[version]);
        bytes[4] = 0;
        bytes[5] = char(version);
        return bytes;
    }

    // Writes a project file: the header bytes, then the folder packed as the working folder.
    QString writeProjectFile(const QString& name, const QByteArray& header, const QString& folder)
    {
        const QString path = home.path() + QLatin1Char('/') + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(header);
        EXPECT_TRUE(packWorkingFolder(folder, file));
        file.close();
        return path;
    }

    QTemporaryDir home;
    QByteArray previousHome;
    QString root;
};

} // namespace ProjectTest
