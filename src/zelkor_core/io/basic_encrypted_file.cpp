#include "zelkor_core/io/basic_encrypted_file.h"

#include "zelkor_core/io/byte_scrambler.h"

namespace {

// The built-in seed: its two halves start the write and the read state. Files written with it
// can only be read back with it.
constexpr uint64_t kSeed = 0x3C6EF3723C6EF372ull;

constexpr uint32_t writeSeed()
{
    return uint32_t(kSeed >> 32);
}
constexpr uint32_t readSeed()
{
    return uint32_t(kSeed & 0xFFFFFFFFu);
}

} // namespace

BasicEncryptedFile::BasicEncryptedFile(QIODevice* device)
    : EncryptedFile(device), m_writeState(writeSeed()), m_readState(readSeed())
{
}

BasicEncryptedFile::~BasicEncryptedFile()
{
    closeDevice();
}

void BasicEncryptedFile::reset()
{
    m_writeState = writeSeed();
    m_readState = readSeed();
}

QByteArray BasicEncryptedFile::decode(const QByteArray& data)
{
    QByteArray out(data.size(), Qt::Uninitialized);
    unscrambleBytes(uint32_t(data.size()), reinterpret_cast<const uint8_t*>(data.constData()),
                    reinterpret_cast<uint8_t*>(out.data()), &m_readState);
    return out;
}

QByteArray BasicEncryptedFile::encode(const QByteArray& data)
{
    QByteArray out(data.size(), Qt::Uninitialized);
    scrambleBytes(uint32_t(data.size()), reinterpret_cast<const uint8_t*>(data.constData()),
                  reinterpret_cast<uint8_t*>(out.data()), &m_writeState);
    return out;
}
