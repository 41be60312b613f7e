// The description of an IO-module package as the package loader read it: identity, the
// module's own and its API versions, the controller API version, texts, author and
// contributors, and the paths of its configuration, scripts and sources. Value semantics; part
// of every `IoModule`.
#pragma once

#include "model/io_m_contributor.h"

#include "zelkor_core/software_version.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <set>
#include <vector>

class InStream;
class OutStream;

class IoMPackage
{
public:
    static constexpr int staticTypeCode() { return 283; }

    // Uuid, the two versions as four uint32 each, the controller API version, texts, author
    // block 282, the contributors, the paths; the module main script from version 150, the
    // sources from 130, category and status from 300.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IoMPackage& other) const;
    bool operator!=(const IoMPackage& other) const { return !(*this == other); }

    QUuid uuid;
    SoftwareVersion version;
    SoftwareVersion ioModuleApiVersion;
    std::uint16_t controllerApiVersion = 0;
    QString name;
    QString description;
    IoMContributor author;
    std::vector<IoMContributor> contributors;
    QString category;
    QString status;
    QString config;
    QString instanceMain;
    QString moduleMain;
    std::set<QString> sources;
};
