#include "appengine/io_module_certificate.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

struct BioFree
{
    void operator()(BIO* bio) const { BIO_free(bio); }
};
struct KeyFree
{
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateFree
{
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct ExtensionFree
{
    void operator()(X509_EXTENSION* extension) const { X509_EXTENSION_free(extension); }
};
using BioHandle = std::unique_ptr<BIO, BioFree>;
using KeyHandle = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertificateHandle = std::unique_ptr<X509, CertificateFree>;
using ExtensionHandle = std::unique_ptr<X509_EXTENSION, ExtensionFree>;

// Ten years, in seconds.
constexpr long certificateLifetime = 10L * 365 * 24 * 3600;

[[noreturn]] void failCertificate(const char* what)
{
    throw std::runtime_error(std::string("IO-module certificate: ") + what);
}

void addExtension(X509* certificate, int nid, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    const ExtensionHandle extension(
        X509V3_EXT_conf_nid(nullptr, &context, nid, const_cast<char*>(value)));
    if (!extension || X509_add_ext(certificate, extension.get(), -1) != 1)
        failCertificate("extension refused");
}

// A new P-256 key and a certificate of it signed by itself, for the local host, as one PEM text
// (the key first).
QByteArray makeKeyAndCertificate()
{
    const KeyHandle key(EVP_EC_gen("P-256"));
    if (!key)
        failCertificate("no key was generated");
    const CertificateHandle certificate(X509_new());
    if (!certificate || X509_set_version(certificate.get(), 2) != 1)
        failCertificate("no certificate");

    unsigned char serial[16];
    if (RAND_bytes(serial, sizeof serial) != 1)
        failCertificate("no random serial");
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    const bool serialSet =
        number && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    if (!serialSet)
        failCertificate("serial refused");

    if (!X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0) ||
        !X509_gmtime_adj(X509_getm_notAfter(certificate.get()), certificateLifetime))
        failCertificate("validity refused");
    if (X509_set_pubkey(certificate.get(), key.get()) != 1)
        failCertificate("public key refused");

    X509_NAME* name = X509_get_subject_name(certificate.get());
    const auto* commonName = reinterpret_cast<const unsigned char*>("localhost");
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, commonName, -1, -1, 0) != 1 ||
        X509_set_issuer_name(certificate.get(), name) != 1)
        failCertificate("name refused");
    addExtension(certificate.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyAgreement");
    addExtension(certificate.get(), NID_ext_key_usage, "serverAuth");
    addExtension(certificate.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1,IP:::1");

    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) <= 0)
        failCertificate("signing failed");

    const BioHandle out(BIO_new(BIO_s_mem()));
    if (!out ||
        PEM_write_bio_PrivateKey(out.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) !=
            1 ||
        PEM_write_bio_X509(out.get(), certificate.get()) != 1)
        failCertificate("PEM output failed");
    char* data = nullptr;
    const long size = BIO_get_mem_data(out.get(), &data);
    return QByteArray(data, int(size));
}

// Writes the text to a new file of its own name beside the path, readable by its owner only,
// then puts it in the path's place (a link or file there is replaced, never followed). Two
// programs making the file at once each write their own temporary file.
void writePrivateFile(const QString& path, const QByteArray& text)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray temporary = target + ".XXXXXX";
    // Created exclusively with mode 0600.
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0)
        failCertificate(std::strerror(errno));
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    qint64 written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.constData() + written, size_t(text.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temporary.constData());
            failCertificate("write failed");
        }
        written += n;
    }
    const bool synced = ::fchmod(fd, 0600) == 0 && ::fsync(fd) == 0;
    if (::close(fd) != 0 || !synced || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        failCertificate("the file was not kept");
    }
}

// Whether the PEM text's certificate is valid now (a kept one may have run out, or have been
// made while the clock was wrong).
bool certificateIsCurrent(const QByteArray& pem)
{
    const BioHandle in(BIO_new_mem_buf(pem.constData(), pem.size()));
    const CertificateHandle certificate(in ? PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr)
                                           : nullptr);
    return certificate && X509_cmp_current_time(X509_get0_notBefore(certificate.get())) < 0 &&
           X509_cmp_current_time(X509_get0_notAfter(certificate.get())) > 0;
}

// The kept file's text when it is a regular file (not a link); empty otherwise.
QByteArray readKeptFile(const QString& path)
{
    struct stat info;
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

} // namespace

bool IoModuleCertificate::holdsMatchingPair(const QByteArray& pem)
{
    if (pem.isEmpty())
        return false;
    const BioHandle keyIn(BIO_new_mem_buf(pem.constData(), pem.size()));
    const KeyHandle key(keyIn ? PEM_read_bio_PrivateKey(keyIn.get(), nullptr, nullptr, nullptr)
                              : nullptr);
    const BioHandle certificateIn(BIO_new_mem_buf(pem.constData(), pem.size()));
    const CertificateHandle certificate(
        certificateIn ? PEM_read_bio_X509(certificateIn.get(), nullptr, nullptr, nullptr)
                      : nullptr);
    return key && certificate && X509_check_private_key(certificate.get(), key.get()) == 1;
}

QString IoModuleCertificate::installationFile(const QString& folder)
{
    if (folder.isEmpty())
        failCertificate("no data folder");
    if (!QDir().mkpath(folder))
        failCertificate("the data folder cannot be made");
    const QString path = QDir(folder).filePath(QLatin1String(installationFileName));
    const QByteArray kept = readKeptFile(path);
    if (holdsMatchingPair(kept) && certificateIsCurrent(kept)) {
        // Kept, but never readable by others.
        ::chmod(QFile::encodeName(path).constData(), 0600);
        return path;
    }
    writePrivateFile(path, makeKeyAndCertificate());
    return path;
}

QString IoModuleCertificate::defaultInstallationFolder()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/certificates");
}

QString IoModuleCertificate::fileFor(const QString& projectFolder,
                                     const QString& installationFolder)
{
    const QString custom = projectFolder + QStringLiteral("/custom_certificate/certificate.pem");
    if (!projectFolder.isEmpty() && QFileInfo(custom).isFile())
        return custom;
    return installationFile(installationFolder);
}
