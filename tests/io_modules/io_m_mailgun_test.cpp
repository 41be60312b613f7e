// E-mail through the mail service's HTTP API, against a python peer that speaks it over TLS
// (trusted through a test CA in Qt's default configuration): the parts of the request, the
// answer to the challenge, the reading of the reply, and the script object over it.
#include "io_m_lua_fixture.h"
#include "io_m_python_peer.h"
#include "io_m_test_pki.h"
#include "io_m_wait.h"

#include "io_modules/io_m_lua_api.h"
#include "io_modules/io_m_mailgun.h"
#include "io_modules/io_m_state_record.h"
#include "io_modules/mailgun.h"
#include "model/io_m_meta_types.h"
#include "protocols/network_scope.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QSettings>
#include <QSslConfiguration>

#include <optional>

namespace {

const char mailKey[] = "key-5ecret";

// Qt's default TLS configuration trusts the test CA while the guard lives.
class TrustTestCa
{
public:
    TrustTestCa() : m_saved(QSslConfiguration::defaultConfiguration())
    {
        QSslConfiguration trusting = m_saved;
        trusting.addCaCertificates(IoMTestPki::instance().path(QStringLiteral("ca.pem")));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    ~TrustTestCa() { QSslConfiguration::setDefaultConfiguration(m_saved); }

private:
    QSslConfiguration m_saved;
};

class MailHostSetting
{
public:
    explicit MailHostSetting(const QString& host)
    {
        QSettings().setValue(QStringLiteral("IoModules/MailApiHost"), host);
    }
    ~MailHostSetting() { QSettings().remove(QStringLiteral("IoModules/MailApiHost")); }
};

struct Status
{
    std::optional<bool> ok;
    std::optional<unsigned int> code;
    std::string message;
};

void watch(Mailgun& client, Status& status)
{
    QObject::connect(&client, QOverload<bool>::of(&Mailgun::mailStatus),
                     [&status](bool ok) { status.ok = ok; });
    QObject::connect(&client, QOverload<unsigned int, std::string>::of(&Mailgun::mailStatus),
                     [&status](unsigned int code, std::string message) {
                         status.code = code;
                         status.message = message;
                     });
}

void writeSized(const QString& path, qint64 size)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(size));
}

QStringList partNames(const QJsonObject& record)
{
    QStringList names;
    for (const QJsonValue& part : record.value("parts").toArray())
        names.append(part.toObject().value("name").toString());
    return names;
}

QJsonObject lastParts(const IoMPythonPeer& peer)
{
    QJsonObject found;
    for (const QJsonObject& record : peer.records())
        if (record.contains("parts"))
            found = record;
    return found;
}

class MailgunTest : public ::testing::Test
{
protected:
    MailgunTest()
        : peer(QStringLiteral("mail"), pki().path("server.pem"), pki().path("server.key"),
               QString::fromLatin1(mailKey))
    {
    }
    static const IoMTestPki& pki() { return IoMTestPki::instance(); }
    QString host() const { return QStringLiteral("127.0.0.1:%1").arg(peer.port()); }

    TrustTestCa trust;
    IoMPythonPeer peer;
    QTemporaryDir files;
};

TEST_F(MailgunTest, AMessageGoesAsItsPartsInOrderAfterTheChallenge)
{
    ASSERT_TRUE(pki().ok());
    ASSERT_TRUE(peer.ok());
    const QString ten = files.filePath("ten.bin");
    const QString twenty = files.filePath("twenty.bin");
    const QString five = files.filePath("fi\"ve\\.bin");
    writeSized(ten, 10000000);
    writeSized(twenty, 20000000);
    writeSized(five, 5000000);

    Mailgun client(QStringLiteral("mg.example.test"), QString::fromLatin1(mailKey), nullptr,
                   host());
    EXPECT_EQ(client.url(), "https://" + host() + "/v3/mg.example.test/messages");
    Status status;
    watch(client, status);
    client.send(QString(), QStringLiteral("b@example.test"), QStringLiteral("Grüße ☃"),
                QStringLiteral("Ünïcode ☃ text"), {ten, twenty, five, files.filePath("missing")},
                {"c1@example.test", "", "c2@example.test"}, {"t1", ""},
                {{"X-One", "1"}, {"", "skipped"}});
    ASSERT_TRUE(ioMWaitUntil([&] { return status.code.has_value(); }));
    EXPECT_EQ(*status.code, 0u);
    EXPECT_EQ(status.ok, true);
    EXPECT_EQ(status.message, "Queued. Thank you.");

    // The credentials go only after the challenge.
    const QList<QJsonObject> records = peer.records();
    ASSERT_GE(records.size(), 3);
    EXPECT_FALSE(records.at(0).value("headers").toObject().contains("authorization"));
    EXPECT_EQ(records.at(1).value("headers").toObject().value("authorization").toString(),
              "Basic " + QByteArray("api:").append(mailKey).toBase64());
    EXPECT_EQ(records.at(1).value("path").toString(), "/v3/mg.example.test/messages");

    const QJsonObject parsed = lastParts(peer);
    EXPECT_EQ(partNames(parsed), QStringList({"from", "to", "subject", "text", "cc", "cc",
                                              "attachment", "attachment", "o:tag", "h:X-One"}));
    const QJsonArray parts = parsed.value("parts").toArray();
    EXPECT_EQ(parts.at(0).toObject().value("text").toString(), "");
    EXPECT_EQ(parts.at(2).toObject().value("text").toString(), QStringLiteral("Grüße ☃"));
    EXPECT_EQ(parts.at(3).toObject().value("text").toString(), QStringLiteral("Ünïcode ☃ text"));
    EXPECT_EQ(parts.at(3).toObject().value("charset").toString(), "utf-8");
    // 10 and 5 MB fit under 24 MiB together; the 20 MB file does not.
    EXPECT_EQ(parts.at(6).toObject().value("size").toInt(), 10000000);
    EXPECT_EQ(parts.at(6).toObject().value("filename").toString(), "ten.bin");
    EXPECT_EQ(parts.at(7).toObject().value("size").toInt(), 5000000);
    EXPECT_EQ(parts.at(7).toObject().value("filename").toString(), "fi\"ve\\.bin");
    EXPECT_EQ(parts.at(7).toObject().value("type").toString(), "application/octet-stream");
    EXPECT_EQ(parts.at(8).toObject().value("text").toString(), "t1");
    EXPECT_EQ(parts.at(9).toObject().value("text").toString(), "1");
}

TEST_F(MailgunTest, TheMessageIsTheServicesOrQtsErrorText)
{
    ASSERT_TRUE(peer.ok());
    // An HTML answer: Qt's error text, also on success.
    Mailgun html(QStringLiteral("html.example.test"), QString::fromLatin1(mailKey), nullptr,
                 host());
    Status status;
    watch(html, status);
    html.send("a", "b", "c", "d", {}, {}, {}, {});
    ASSERT_TRUE(ioMWaitUntil([&] { return status.code.has_value(); }));
    EXPECT_EQ(*status.code, 0u);
    EXPECT_EQ(status.message, QFile().errorString().toStdString());

    // A rejected key fails as any other failure.
    Mailgun wrong(QStringLiteral("mg.example.test"), QStringLiteral("bad"), nullptr, host());
    Status refused;
    watch(wrong, refused);
    wrong.send("a", "b", "c", "d", {}, {}, {}, {});
    ASSERT_TRUE(ioMWaitUntil([&] { return refused.code.has_value(); }));
    EXPECT_EQ(*refused.code, 204u);
    EXPECT_EQ(refused.ok, false);
}

TEST(MailgunAttachments, OnlyFilesOfTheModuleFolderAndTheirNamesOnly)
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("module/data");
    QFile(root.filePath("module/data/report.csv")).open(QIODevice::WriteOnly);
    QFile(root.filePath("secret.txt")).open(QIODevice::WriteOnly);
    QFile::link(root.filePath("secret.txt"), root.filePath("module/link.txt"));
    const QString folder = root.filePath("module");
    const QStringList kept = IoMMailgun::attachablePaths(
        {"data/report.csv", root.filePath("module/data/report.csv"), "../secret.txt",
         root.filePath("secret.txt"), "link.txt", "data", "missing.bin"},
        folder);
    const QString report = QFileInfo(root.filePath("module/data/report.csv")).canonicalFilePath();
    EXPECT_EQ(kept, QStringList({report, report}));
    EXPECT_TRUE(IoMMailgun::attachablePaths({"data/report.csv"}, QString()).isEmpty());

    EXPECT_EQ(Mailgun::attachmentDisposition("/home/user/a\"b\\c\r\n.txt"),
              "form-data; name=\"attachment\"; filename=\"a\\\"b\\\\c.txt\"");
}

class IoMMailgunTest : public IoMLuaFixture
{
protected:
    IoMMailgunTest()
    {
        registerIoMMetaTypes();
        IoMLuaApi::registerAll(L);
        run("heard = {} "
            "function listen(object, ok, status, message) "
            "  heard = {type(object), object.reply_handler == listen, ok, status, message} end");
    }
};

TEST_F(IoMMailgunTest, WithoutAMailHostTheHandlerHearsTheFailure)
{
    QSettings().remove(QStringLiteral("IoModules/MailApiHost"));
    run("m = iomodulesV100.Mailgun.new('mg.example.test', 'key-5ecret') "
        "m.reply_handler = listen "
        "m:send_mail('a@x', 'b@y', 's', 't', nil)");
    EXPECT_EQ(eval("table.concat({tostring(heard[1]), tostring(heard[2]), tostring(heard[3]), "
                   "tostring(heard[4]), tostring(heard[5])}, '|')"),
              "userdata|true|false|99|IO module e-mail: no mail API host is set");
    ASSERT_EQ(lines().size(), 1u);
    EXPECT_EQ(lines().at(0), "IO module e-mail: no mail API host is set");
}

// A program confined to loopback sends no mail elsewhere, not even a name query for the host.
TEST_F(IoMMailgunTest, AConfinedProgramSendsNoMailOutsideLoopback)
{
    MailHostSetting setting(QStringLiteral("mail.example.test:8443"));
    NetworkScope::set(NetworkScope::Loopback);
    run("m = iomodulesV100.Mailgun.new('mg.example.test', 'key-5ecret') "
        "m.reply_handler = listen "
        "m:send_mail('a@x', 'b@y', 's', 't', nil)");
    const std::string text =
        "IO module e-mail: the network is confined to loopback (mail.example.test)";
    EXPECT_EQ(eval("table.concat({tostring(heard[3]), tostring(heard[4]), tostring(heard[5])}, "
                   "'|')"),
              "false|99|" + text);
    EXPECT_EQ(lines(), std::vector<std::string>{text});
    NetworkScope::reload();
}

TEST_F(IoMMailgunTest, SendMailReachesTheServiceWithTheScriptsOptions)
{
    const IoMTestPki& pki = IoMTestPki::instance();
    ASSERT_TRUE(pki.ok());
    TrustTestCa trust;
    IoMPythonPeer peer("mail", pki.path("server.pem"), pki.path("server.key"), mailKey);
    ASSERT_TRUE(peer.ok());
    MailHostSetting setting(QStringLiteral("127.0.0.1:%1").arg(peer.port()));
    QTemporaryDir folder;
    QFile(folder.filePath("log.txt")).open(QIODevice::WriteOnly);
    IoMStateRecord record;
    record.packageFolder = folder.path();
    IoMStateRecord::attach(L, &record);

    run("m = iomodulesV100.Mailgun.new('mg.example.test', 'key-5ecret') "
        "m.reply_handler = listen "
        "m:send_mail('a@x', 'b@y', 's', 't', {attachments = {'log.txt', '/etc/passwd'}, "
        "  cc = {'c@z', 5, {}}, tags = {'tag'}, headers = {['X-B'] = 'b', ['X-A'] = 'a', "
        "  ['X\\\"\\r\\nX-Injected: 1'] = 'v', ['X Y'] = 'v'}, "
        "  other = true})");
    ASSERT_TRUE(ioMWaitUntil([&] { return eval("#heard") == "5"; }));
    EXPECT_EQ(eval("tostring(heard[3]) .. heard[4] .. heard[5]"), "true0Queued. Thank you.");
    EXPECT_EQ(partNames(lastParts(peer)), QStringList({"from", "to", "subject", "text", "cc", "cc",
                                                       "attachment", "o:tag", "h:X-A", "h:X-B"}));
    for (const std::string& line : lines())
        EXPECT_EQ(line.find(mailKey), std::string::npos) << line;
    IoMStateRecord::attach(L, nullptr);
}

} // namespace
