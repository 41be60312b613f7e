// BasicEncryptedFile: an EncryptedFile over the program's byte scrambler with a built-in seed.
// Reading and writing keep separate running states, both restarted from the seed at every open,
// so a file written by one instance reads back byte for byte through another.
#pragma once

#include "zelkor_core/io/encrypted_file.h"

#include <cstdint>

class BasicEncryptedFile : public EncryptedFile
{
public:
    explicit BasicEncryptedFile(QIODevice* device);
    ~BasicEncryptedFile() override;

protected:
    void reset() override;
    QByteArray decode(const QByteArray& data) override;
    QByteArray encode(const QByteArray& data) override;

private:
    uint32_t m_writeState;
    uint32_t m_readState;
};
