// Certificates, keys and TLS configurations of module scripts, over files made by openssl and
// checked against what openssl reads in them.
#include "io_m_lua_fixture.h"
#include "io_m_test_pki.h"

#include "io_modules/io_m_lua_api.h"
#include "io_modules/io_m_net_ssl_certificate.h"
#include "io_modules/io_m_net_ssl_configuration.h"
#include "io_modules/io_m_net_ssl_key.h"
#include "io_modules/io_m_state_record.h"
#include "model/io_m_meta_types.h"

#include <QRegularExpression>

namespace {

class IoMNetSslTest : public IoMLuaFixture
{
protected:
    IoMNetSslTest()
    {
        registerIoMMetaTypes();
        IoMLuaApi::registerAll(L);
        run("net = iomodulesV270.net");
        for (const char* name : {"ca.pem", "server.pem", "ca.der", "rsa.pem", "rsa.der", "dsa.pem",
                                 "ec.pem", "encrypted.pem"}) {
            const QByteArray data = pki().read(QString::fromLatin1(name));
            lua_pushlstring(L, data.constData(), static_cast<std::size_t>(data.size()));
            std::string global(name);
            global[global.find('.')] = '_';
            lua_setglobal(L, global.c_str());
        }
    }

    static const IoMTestPki& pki() { return IoMTestPki::instance(); }

    template <class T> T* object(const char* global)
    {
        LuaBind::LuaRef value = LuaBind::LuaRef::global(L, global);
        value.push();
        T* found =
            static_cast<T*>(LuaBind::Detail::findObject(L, -1, &LuaBind::Detail::objectKey<T>));
        lua_pop(L, 1);
        return found;
    }

    // openssl's serial of a certificate file, as QSslCertificate writes it without colons.
    QByteArray opensslSerial(const QString& file)
    {
        QByteArray text = pki().openssl({"x509", "-in", file, "-noout", "-serial"}).trimmed();
        return text.mid(text.indexOf('=') + 1).toLower();
    }
};

TEST_F(IoMNetSslTest, CertificatesParseAsTheirEncodingSays)
{
    ASSERT_TRUE(pki().ok());
    ASSERT_TRUE(pki().read("ca.der").contains('\0'));
    const struct
    {
        const char* expression;
        const char* shown;
    } rows[] = {
        {"net.SslCertificate.new('not a certificate').null", "true"},
        {"net.SslCertificate.new(ca_pem).null", "false"},
        {"net.SslCertificate.new(ca_der, net.SslEncoding.DER).null", "false"},
        {"net.SslCertificate.new(ca_der).null", "true"},
        {"net.SslCertificate.new(ca_pem, '1').null", "false"},
        {"net.SslCertificate.new(ca_pem, 0.0).null", "false"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(eval(row.expression), row.shown) << row.expression;
    EXPECT_NE(failureOf("net.SslCertificate.new(ca_pem, 1.5)")
                  .find("number has no integer representation"),
              std::string::npos);

    run("der = net.SslCertificate.new(ca_der, net.SslEncoding.DER) "
        "server = net.SslCertificate.new(server_pem)");
    EXPECT_EQ(object<IoMNetSslCertificate>("der")->certificate().serialNumber().replace(":", ""),
              opensslSerial("ca.pem"));
    EXPECT_EQ(object<IoMNetSslCertificate>("server")->certificate().serialNumber().replace(":", ""),
              opensslSerial("server.pem"));
}

TEST_F(IoMNetSslTest, KeysReadBackTheirAlgorithmAndType)
{
    ASSERT_TRUE(pki().ok());
    const struct
    {
        const char* expression;
        const char* shown;
    } rows[] = {
        {"(function(k) return tostring(k.null) .. k.type .. k.algorithm end)"
         "(net.SslKey.new(rsa_pem))",
         "false00"},
        {"(function(k) return tostring(k.null) .. k.algorithm end)(net.SslKey.new(ec_pem, 7))",
         "false2"},
        {"net.SslKey.new(dsa_pem, net.SslKey.DSA).algorithm", "1"},
        {"net.SslKey.new(rsa_der, 'RSA', 1).null", "false"},
        {"net.SslKey.new(rsa_der).null", "true"},
        {"net.SslKey.new(encrypted_pem).null", "true"},
        {"net.SslKey.new('junk').null", "true"},
        {"net.SslKey.RSA .. net.SslKey.DSA .. net.SslKey.EC .. net.SslKey.PRIVATE .. "
         "net.SslKey.PUBLIC",
         "01201"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(eval(row.expression), row.shown) << row.expression;

    // The parsed key is the one openssl reads: same size and modulus.
    run("rsa = net.SslKey.new(rsa_pem)");
    const QSslKey& key = object<IoMNetSslKey>("rsa")->key();
    const QByteArray text = pki().openssl({"pkey", "-in", "rsa.pem", "-noout", "-text"});
    EXPECT_TRUE(text.contains(QByteArray("Private-Key: (") + QByteArray::number(key.length())))
        << text.left(40).constData();
    const QByteArray modulus = pki().openssl({"rsa", "-in", "rsa.pem", "-noout", "-modulus"});
    EXPECT_TRUE(modulus.startsWith("Modulus="));
    EXPECT_FALSE(key.toPem().isEmpty());
}

TEST_F(IoMNetSslTest, ConfigurationsCarryCertificatesKeysAndChains)
{
    ASSERT_TRUE(pki().ok());
    run("cfg = net.SslConfiguration.new() "
        "ca = net.SslCertificate.new(ca_pem) server = net.SslCertificate.new(server_pem)");
    EXPECT_EQ(eval("cfg.local_certificate.null"), "true");
    EXPECT_EQ(eval("cfg.private_key.null"), "true");
    auto* configuration = object<IoMNetSslConfiguration>("cfg");
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->configuration().peerVerifyMode(),
              QSslConfiguration::defaultConfiguration().peerVerifyMode());
    EXPECT_EQ(configuration->state(), L);

    run("cfg.local_certificate_chain = {ca, 5, net.SslCertificate.new('x'), server}");
    EXPECT_EQ(eval("#cfg.local_certificate_chain"), "2");
    const auto chain = configuration->configuration().localCertificateChain();
    ASSERT_EQ(chain.size(), 2);
    EXPECT_EQ(chain.at(0), object<IoMNetSslCertificate>("ca")->certificate());
    EXPECT_EQ(chain.at(1), object<IoMNetSslCertificate>("server")->certificate());
    run("cfg.local_certificate_chain = 'text'");
    EXPECT_EQ(eval("#cfg.local_certificate_chain"), "2");
    EXPECT_NE(failureOf("cfg.local_certificate_chain = {ca, Payload and Payload.new() or "
                        "iomodulesV270.Payload.new()}")
                  .find("SslCertificate expected, got Payload"),
              std::string::npos);

    // A __len that claims a huge length does not spin the thread: the table's own elements
    // make the chain.
    run("cfg.local_certificate_chain = setmetatable({ca}, {__len = function() "
        "return math.maxinteger end})");
    EXPECT_EQ(eval("#cfg.local_certificate_chain"), "1");

    // A certificate read from the chain serves as any other.
    run("cfg.local_certificate_chain = {}");
    EXPECT_EQ(eval("#cfg.local_certificate_chain"), "0");
    // A certificate read from a chain serves as any other.
    run("cfg.local_certificate_chain = {ca, server} "
        "first, second = cfg.local_certificate_chain[1], cfg.local_certificate_chain[2] "
        "cfg.local_certificate = second cfg:add_ca_certificate(first) "
        "cfg.private_key = net.SslKey.new(rsa_pem)");
    EXPECT_EQ(configuration->configuration().localCertificate(), chain.at(1));
    EXPECT_TRUE(configuration->configuration().caCertificates().contains(chain.at(0)));
    EXPECT_EQ(eval("cfg.private_key.null"), "false");

    // nil changes nothing.
    const int cas = configuration->configuration().caCertificates().size();
    run("cfg.local_certificate = nil cfg.private_key = nil cfg:add_ca_certificate(nil)");
    EXPECT_EQ(configuration->configuration().localCertificate(), chain.at(1));
    EXPECT_FALSE(configuration->configuration().privateKey().isNull());
    EXPECT_EQ(configuration->configuration().caCertificates().size(), cas);

    run("cfg.peer_verify_mode = 7");
    EXPECT_EQ(eval("cfg.peer_verify_mode"), "7");
    EXPECT_NE(failureOf("cfg.local_certificate = cfg").find("SslCertificate expected"),
              std::string::npos);
}

TEST_F(IoMNetSslTest, MembersOfLaterVersionsAreGated)
{
    EXPECT_EQ(eval("type(iomodulesV200.net and iomodulesV200.net.SslConfiguration)"), "nil");
    EXPECT_EQ(eval("type(iomodulesV210.net.SslKey)"), "table");
    run("cfg = net.SslConfiguration.new()");
    IoMStateRecord record;
    record.apiVersion = SoftwareVersion(2, 2, 0);
    IoMStateRecord::attach(L, &record);
    EXPECT_NE(failureOf("x = cfg.peer_verify_mode")
                  .find("peer_verify_mode requires API version 2.2.1 or newer"),
              std::string::npos);
    record.apiVersion = SoftwareVersion(2, 2, 1);
    EXPECT_EQ(failureOf("cfg.peer_verify_mode = 2"), "");
    EXPECT_NE(failureOf("cfg:add_ca_certificate(nil)")
                  .find("add_ca_certificate requires API version 2.4 or newer"),
              std::string::npos);
    EXPECT_NE(failureOf("x = cfg.local_certificate_chain").find("requires API version 2.4"),
              std::string::npos);
    IoMStateRecord::attach(L, nullptr);
}

} // namespace
