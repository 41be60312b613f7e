#include "protocols/login_digest.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSettings>

#include <mutex>

namespace {

constexpr int loginSaltSize = 30;
constexpr int loginSaltHalf = loginSaltSize / 2;

bool isUsableSalt(const QByteArray& salt)
{
    return salt.size() == loginSaltSize;
}

} // namespace

QByteArray loginSaltFromText(const QString& text)
{
    if (text.size() != loginSaltSize * 2)
        return QByteArray();
    for (const QChar c : text) {
        const bool hex = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                         (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
                         (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
        if (!hex)
            return QByteArray();
    }
    return QByteArray::fromHex(text.toLatin1());
}

QByteArray loginSalt()
{
    // Read once, but only once the application exists to name the settings store.
    static std::mutex mutex;
    static bool read = false;
    static QByteArray salt;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!read && QCoreApplication::instance() != nullptr) {
        salt =
            loginSaltFromText(QSettings().value(QStringLiteral("Controller/LoginSalt")).toString());
        read = true;
    }
    return salt;
}

QByteArray passwordDigest(const QString& text, const QByteArray& salt)
{
    if (!isUsableSalt(salt))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt.constData(), loginSaltHalf);
    hash.addData(text.toUtf8());
    hash.addData(salt.constData() + loginSaltHalf, loginSaltHalf);
    return hash.result();
}

QByteArray passwordDigest(const QString& text)
{
    return passwordDigest(text, loginSalt());
}

QByteArray challengeDigest(const QByteArray& bytes, std::uint32_t number, const QByteArray& salt)
{
    if (!isUsableSalt(salt))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(salt.constData() + loginSaltHalf, loginSaltHalf);
    hash.addData(bytes);
    hash.addData(QByteArray::number(number));
    hash.addData(salt.constData(), loginSaltHalf);
    return hash.result();
}

QByteArray challengeDigest(const QByteArray& bytes, std::uint32_t number)
{
    return challengeDigest(bytes, number, loginSalt());
}

QByteArray loginDigest(const QString& text, std::uint32_t number, const QByteArray& salt)
{
    return challengeDigest(passwordDigest(text, salt), number, salt);
}

QByteArray loginDigest(const QString& text, std::uint32_t number)
{
    return loginDigest(text, number, loginSalt());
}
