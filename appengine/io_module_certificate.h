// The TLS certificate the IO-module runtime serves with. A project may bring its own, as
// "custom_certificate/certificate.pem" in its working folder; every other project is served with
// this installation's own key and self-signed certificate, made on first need and kept, as one
// PEM file readable by its owner only, in the application's data folder. No key is built into
// the program.
#pragma once

#include <QString>

class IoModuleCertificate
{
public:
    // The project's own certificate file when it exists, else installationFile(folder).
    static QString fileFor(const QString& projectFolder, const QString& installationFolder);
    // The installation's file in that folder: the kept one when it holds a matching key and a
    // certificate valid now, else a new one (key, then certificate) written with mode 0600.
    // Throws std::runtime_error when no file can be made.
    static QString installationFile(const QString& folder);
    // The folder of the installation's certificate: "certificates" in the application's data
    // folder.
    static QString defaultInstallationFolder();
    // Whether the PEM text holds a private key and a certificate of that key.
    static bool holdsMatchingPair(const QByteArray& pem);

    static constexpr const char* installationFileName = "io_module_server.pem";
};
