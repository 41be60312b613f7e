#include "protocols/login_digest.h"

#include "support/settings_sandbox.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// A salt made for these tests only.
const QString testSaltHex =
    QStringLiteral("0f1e2d3c4b5a69788796a5b4c3d2e1f00112233445566778899aabbccddeeff0");
const QString shortTestSaltHex = testSaltHex.left(60);

QByteArray testSalt()
{
    return QByteArray::fromHex(shortTestSaltHex.toLatin1());
}

// sha256sum of the bytes, as raw 32 bytes; nothing when the tool is missing.
QByteArray sha256sum(const QByteArray& bytes)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sha256sum"));
    if (tool.isEmpty())
        return QByteArray();
    QProcess process;
    process.start(tool, QStringList());
    process.write(bytes);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QByteArray();
    return QByteArray::fromHex(process.readAllStandardOutput().left(64));
}

bool haveSha256sum()
{
    return !QStandardPaths::findExecutable(QStringLiteral("sha256sum")).isEmpty();
}

} // namespace

TEST(LoginDigest, SaltTextMustBeSixtyHexDigits)
{
    EXPECT_EQ(loginSaltFromText(shortTestSaltHex), testSalt());
    EXPECT_EQ(loginSaltFromText(shortTestSaltHex.toUpper()), testSalt());
    EXPECT_TRUE(loginSaltFromText(QString()).isEmpty());
    EXPECT_TRUE(loginSaltFromText(shortTestSaltHex.left(58)).isEmpty());
    EXPECT_TRUE(loginSaltFromText(testSaltHex.left(62)).isEmpty());
    QString notHex = shortTestSaltHex;
    notHex[7] = QLatin1Char('g');
    EXPECT_TRUE(loginSaltFromText(notHex).isEmpty());
    QString blank = shortTestSaltHex;
    blank[0] = QLatin1Char(' ');
    EXPECT_TRUE(loginSaltFromText(blank).isEmpty());
}

TEST(LoginDigest, WithoutAValidSaltEveryDigestIsEmpty)
{
    for (const QByteArray& salt : {QByteArray(), QByteArray(29, 'x'), QByteArray(31, 'x')}) {
        EXPECT_TRUE(passwordDigest(QStringLiteral("secret"), salt).isEmpty());
        EXPECT_TRUE(challengeDigest(QByteArray(32, 'a'), 7, salt).isEmpty());
        EXPECT_TRUE(loginDigest(QStringLiteral("secret"), 7, salt).isEmpty());
    }
}

// The digest of a password is SHA-256 of A, the UTF-8 text and B, as sha256sum computes it.
TEST(LoginDigest, PasswordDigestEqualsSha256sum)
{
    if (!haveSha256sum())
        GTEST_SKIP() << "sha256sum is not installed";
    const QByteArray salt = testSalt();
    const QByteArray a = salt.left(15);
    const QByteArray b = salt.mid(15);
    const QString passwords[] = {QString(), QStringLiteral("admin"),
                                 QString::fromUtf8("P\xC3\xA4sswort \xE2\x82\xAC\xF0\x9F\x92\xA1")};
    for (const QString& password : passwords) {
        const QByteArray digest = passwordDigest(password, salt);
        EXPECT_EQ(digest.size(), 32);
        EXPECT_EQ(digest, sha256sum(a + password.toUtf8() + b)) << password.toStdString();
    }
    EXPECT_EQ(passwordDigest(QString(), salt), sha256sum(a + b));
}

// The answer to a login number: SHA-256 of B, the digest, the decimal number and A.
TEST(LoginDigest, ChallengeAndLoginDigestEqualSha256sum)
{
    if (!haveSha256sum())
        GTEST_SKIP() << "sha256sum is not installed";
    const QByteArray salt = testSalt();
    const QByteArray a = salt.left(15);
    const QByteArray b = salt.mid(15);
    struct Case
    {
        std::uint32_t number;
        const char* digits;
    };
    const Case cases[] = {{0, "0"}, {7, "7"}, {1000, "1000"}, {4294967295u, "4294967295"}};
    const QByteArray password = sha256sum(a + QByteArrayLiteral("admin") + b);
    for (const Case& c : cases) {
        const QByteArray expected = sha256sum(b + password + QByteArray(c.digits) + a);
        EXPECT_EQ(challengeDigest(password, c.number, salt), expected) << c.digits;
        EXPECT_EQ(loginDigest(QStringLiteral("admin"), c.number, salt), expected) << c.digits;
    }
}

// The forms without a salt read "Controller/LoginSalt" once; this process never stores one, so
// they stay empty and the login is refused.
TEST(LoginDigest, SettingAbsentGivesEmptyDigests)
{
    useTemporarySettings();
    ASSERT_FALSE(QSettings().contains(QStringLiteral("Controller/LoginSalt")));
    EXPECT_TRUE(loginSalt().isEmpty());
    EXPECT_TRUE(passwordDigest(QStringLiteral("admin")).isEmpty());
    EXPECT_TRUE(challengeDigest(QByteArray(32, 'a'), 1).isEmpty());
    EXPECT_TRUE(loginDigest(QStringLiteral("admin"), 1).isEmpty());
}

// Runs in a child process of its own (see below), where no digest was made before: the salt of
// the setting is used, and a later change of the setting is not read.
TEST(LoginDigest, SettingIsReadOnceInAChildProcess)
{
    if (qEnvironmentVariableIsEmpty("LOGIN_DIGEST_SETTING_CHILD"))
        GTEST_SKIP() << "runs only in the child of SettingPresentGivesItsDigests";
    useTemporarySettings();
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Controller/LoginSalt"), shortTestSaltHex);
        settings.sync();
    }
    const QByteArray salt = testSalt();
    EXPECT_EQ(loginSalt(), salt);
    EXPECT_EQ(passwordDigest(QStringLiteral("admin")),
              passwordDigest(QStringLiteral("admin"), salt));
    EXPECT_EQ(loginDigest(QStringLiteral("admin"), 42),
              loginDigest(QStringLiteral("admin"), 42, salt));
    QSettings().setValue(QStringLiteral("Controller/LoginSalt"), QString(60, QLatin1Char('0')));
    EXPECT_EQ(loginSalt(), salt);
}

TEST(LoginDigest, SettingPresentGivesItsDigests)
{
    if (!qEnvironmentVariableIsEmpty("LOGIN_DIGEST_SETTING_CHILD"))
        GTEST_SKIP() << "the child runs the other half";
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOGIN_DIGEST_SETTING_CHILD"), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LoginDigest.SettingIsReadOnceInAChildProcess")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
