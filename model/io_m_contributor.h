// The author or a further contributor of an IO-module package: name, e-mail address and web
// address. Value semantics; part of the package description.
#pragma once

#include <QString>
#include <QUrl>

class InStream;
class OutStream;

class IoMContributor
{
public:
    static constexpr int staticTypeCode() { return 282; }

    // Name, e-mail, then the address as its fully encoded bytes (read back tolerantly).
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IoMContributor& other) const
    {
        return name == other.name && email == other.email && url == other.url;
    }

    QString name;
    QString email;
    QUrl url;
};
