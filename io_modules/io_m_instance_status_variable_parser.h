// One status variable of an IO-module instance: a key of 1 to 20 letters and digits, a label of
// at most 120 characters (the key when none is given) and its type, "string".
#pragma once

#include "io_modules/io_m_json_parser_base.h"

#include "model/io_m_instance_status_variable.h"

class IoMInstanceStatusVariableParser final : public IoMJsonParserBase<IoMInstanceStatusVariable>
{
public:
    IoMInstanceStatusVariableParser() = default;

    void parseObject(const QJsonObject& json, IoMInstanceStatusVariable& out,
                     QStringList& errors) override;
};
