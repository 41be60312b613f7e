// The salted SHA-256 digests of a controller login: the digest of a password, and the answer to
// a controller's login number built from it. The 30-byte salt is shared with the controllers; it
// is configuration, read once from the setting "Controller/LoginSalt" (60 hex digits), and never
// part of the program. Without a valid salt every digest is empty and the login must be refused.
// Digests are the raw 32 bytes; they and the passwords are never logged or stored.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The salt from its text: exactly 60 hex digits give 30 bytes; anything else gives nothing.
QByteArray loginSaltFromText(const QString& text);

// The salt of the setting, read on first use; empty when absent or malformed.
QByteArray loginSalt();

// SHA-256 over the salt's first 15 bytes, the UTF-8 bytes of the text and its last 15 bytes.
QByteArray passwordDigest(const QString& text);
QByteArray passwordDigest(const QString& text, const QByteArray& salt);

// SHA-256 over the salt's last 15 bytes, the bytes, the number in decimal digits and the
// salt's first 15 bytes.
QByteArray challengeDigest(const QByteArray& bytes, std::uint32_t number);
QByteArray challengeDigest(const QByteArray& bytes, std::uint32_t number, const QByteArray& salt);

// The answer to a login number: challengeDigest(passwordDigest(text), number).
QByteArray loginDigest(const QString& text, std::uint32_t number);
QByteArray loginDigest(const QString& text, std::uint32_t number, const QByteArray& salt);
