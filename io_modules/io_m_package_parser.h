// "package.json" of an IO-module package: identity, versions, texts, author and contributors,
// the configuration file and entry scripts. The declared IO-module API version selects the
// entry-script keys and is refused unless it is one of the supported versions.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_package.h"

class IoMPackageParser final : public IoMJsonParserBase<IoMPackage>
{
public:
    IoMPackageParser() = default;

    void parseObject(const QJsonObject& json, IoMPackage& out, QStringList& errors) override;

private:
    void readAuthor(const QJsonObject& json, IoMPackage& out, QStringList& errors);
    void readContributors(const QJsonObject& json, IoMPackage& out, QStringList& errors);
    void readSources(const QJsonObject& json, IoMPackage& out, QStringList& errors);
    // Parses one contributor object behind prefix and re-adds its messages.
    IoMContributor parseContributor(const QJsonObject& json, const QString& prefix,
                                    QStringList& errors) const;
};
