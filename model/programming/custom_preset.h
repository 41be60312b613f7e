// A user-made preset: a name, a text and a named set of typed parameter values. The in-memory data
// is kept and copied but never stored. Kept in typed array "custom_preset".
#pragma once

#include "model/programming/custom_preset_parameters.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QByteArray>
#include <QString>

class CustomPreset : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 182; }

    const QString& name() const { return m_name; }
    // Line feeds become spaces.
    void setName(const QString& name);
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QByteArray& data() const { return m_data; }
    void setData(const QByteArray& data) { m_data = data; }
    const CustomPresetParameters& parameters() const { return m_parameters; }
    CustomPresetParameters& parameters() { return m_parameters; }

    // Archives up to version 69 store a byte array after the text, which is dropped.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    CustomPreset* clone() const override;

private:
    QString m_name;
    QString m_text;
    QByteArray m_data;
    CustomPresetParameters m_parameters;
};

template <> inline Archive::ArrayId getArrayIdForType<CustomPreset>()
{
    return 10;
}
