// The author or a contributor object of "package.json": a name and optionally an e-mail
// address and a web address. Its owners hand it a fresh record, so it does not reset it.
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_contributor.h"

class IoMContributorParser final : public IoMJsonParserBase<IoMContributor>
{
public:
    IoMContributorParser() = default;

    void parseObject(const QJsonObject& json, IoMContributor& out, QStringList& errors) override;
};
