// The user name and password kept for one controller or device in the password store of the
// second project model. Stored as the two strings inside block 511. The password is stored as
// given and never written to logs or messages.
#pragma once

#include <QString>

class InStream;
class OutStream;

namespace Vob {

class Credentials
{
public:
    Credentials() = default;
    Credentials(const QString& userName, const QString& password)
        : userName(userName), password(password)
    {
    }

    static constexpr int staticTypeCode() { return 511; }

    // The two strings without the block tags.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const Credentials& other) const
    {
        return userName == other.userName && password == other.password;
    }
    bool operator!=(const Credentials& other) const { return !(*this == other); }

    QString userName;
    QString password;
};

} // namespace Vob
