// A small public-key infrastructure made by the openssl command for TLS tests: a test CA, a
// server certificate for 127.0.0.1 signed by it, RSA, DSA and EC keys in PEM, an RSA key in
// DER, an RSA key encrypted with a pass phrase and the CA certificate in DER. Made once per
// test program in a temporary folder.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class IoMTestPki
{
public:
    static const IoMTestPki& instance()
    {
        static const std::unique_ptr<IoMTestPki> pki(new IoMTestPki);
        return *pki;
    }

    bool ok() const { return m_ok; }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QByteArray read(const QString& name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Runs `openssl <arguments>` in the folder; its output, and whether it succeeded.
    QByteArray openssl(const QStringList& arguments, bool* succeeded = nullptr) const
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral("openssl"), arguments);
        const bool done = process.waitForFinished(60000) &&
                          process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
        if (succeeded)
            *succeeded = done;
        return process.readAllStandardOutput();
    }

private:
    IoMTestPki()
    {
        QFile extensions(path(QStringLiteral("server.ext")));
        m_ok = extensions.open(QIODevice::WriteOnly) &&
               extensions.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n") > 0;
        extensions.close();
        const QList<QStringList> steps = {
            {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
             "-days", "3", "-subj", "/CN=Tessaro Test CA", "-addext",
             "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"},
            {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
             "-subj", "/CN=127.0.0.1"},
            {"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key",
             "-CAcreateserial", "-out", "server.pem", "-days", "3", "-extfile", "server.ext"},
            {"x509", "-in", "ca.pem", "-outform", "DER", "-out", "ca.der"},
            {"genrsa", "-traditional", "-out", "rsa.pem", "2048"},
            {"rsa", "-in", "rsa.pem", "-traditional", "-outform", "DER", "-out", "rsa.der"},
            {"rsa", "-in", "rsa.pem", "-traditional", "-aes256", "-passout", "pass:secret", "-out",
             "encrypted.pem"},
            {"dsaparam", "-genkey", "-noout", "-out", "dsa.pem", "1024"},
            {"ecparam", "-name", "prime256v1", "-genkey", "-noout", "-out", "ec.pem"},
        };
        for (const QStringList& step : steps) {
            bool succeeded = false;
            if (m_ok)
                openssl(step, &succeeded);
            m_ok = m_ok && succeeded;
        }
    }

    QTemporaryDir m_dir;
    bool m_ok = false;
};
