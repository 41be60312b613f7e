#include "model/controller.h"
#include "model/controller_upload_file_name.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <gtest/gtest.h>

namespace {

// A database with the controller array, made the default for the test.
class LoginDigestUploadFileName : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {19, 0xBFFFFFFFu, QStringLiteral("controller"), 100}, {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("upload name test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    Archive::ObjectId addController(int number, const QString& name, const QString& serial)
    {
        Controller controller;
        controller.setKind(7);
        controller.setUserId(UserObjectId(number, name));
        if (!serial.isNull())
            controller.setSerialNumber(0, serial);
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(19, id, Archive::ObjectPtr<Controller>::create(controller), dbId);
        transaction.commit();
        return id;
    }

    int dbId = -1;
};

} // namespace

TEST_F(LoginDigestUploadFileName, SerialNumberNamesTheFile)
{
    const auto id = addController(2, QStringLiteral("Roof"), QStringLiteral("TC-004711"));
    EXPECT_EQ(controllerUploadFileName(id, QStringLiteral("tsproj")),
              QStringLiteral(".TC-004711.upload.tsproj"));
}

// Without a serial number the display text without number or model name is used.
TEST_F(LoginDigestUploadFileName, DisplayTextWithoutSerial)
{
    const auto named = addController(2, QStringLiteral("Roof"), QString());
    const auto unnamed = addController(3, QString(), QString());
    EXPECT_EQ(controllerUploadFileName(named, QStringLiteral("tsproj")),
              QStringLiteral(".Roof.upload.tsproj"));
    EXPECT_EQ(controllerUploadFileName(unnamed, QStringLiteral("tsproj")),
              QStringLiteral(".Controller 3.upload.tsproj"));
}

TEST_F(LoginDigestUploadFileName, UnsafeCharactersAndLeadingDot)
{
    struct Case
    {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        {"Stage/Left", ".Stage_Left.upload.zip"},
        {"a\\b?c|d*e^f<g>h:i\"j", ".a_b_c_d_e_f_g_h_i_j.upload.zip"},
        {".hidden", ".hidden.upload.zip"},
        {"../etc", ".._etc.upload.zip"},
        {"..", "...upload.zip"},
    };
    int number = 10;
    for (const Case& c : cases) {
        const auto id = addController(number++, QString::fromUtf8(c.name), QString());
        EXPECT_EQ(controllerUploadFileName(id, QStringLiteral("zip")).toStdString(), c.file)
            << c.name;
    }
}

// ".", the empty name, ".upload." and the suffix.
TEST_F(LoginDigestUploadFileName, IdThatNamesNothingStillGivesAHiddenName)
{
    EXPECT_EQ(controllerUploadFileName(77, QStringLiteral("tsproj")),
              QStringLiteral("..upload.tsproj"));
    EXPECT_EQ(controllerUploadFileName(Archive::INVALID_OBJECT, QStringLiteral("tsproj")),
              QStringLiteral("..upload.tsproj"));
}
