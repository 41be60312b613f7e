// One bitmap font of the project that text effects draw with: its user number and name, a few
// settings and its glyph set. Kept in typed array "dynamic_text_font"; text properties name the
// font by its object id.
#pragma once

#include "model/programming/bitmap_font.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <cstdint>

class FontData : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 202; }

    const UserObjectId& identity() const { return m_identity; }
    void setIdentity(const UserObjectId& identity) { m_identity = identity; }
    const QString& fontText() const { return m_fontText; }
    void setFontText(const QString& text) { m_fontText = text; }
    std::uint32_t sizeValue() const { return m_sizeValue; }
    void setSizeValue(std::uint32_t value) { m_sizeValue = value; }
    std::uint8_t firstSwitch() const { return m_firstSwitch; }
    void setFirstSwitch(std::uint8_t value) { m_firstSwitch = value; }
    std::uint8_t secondSwitch() const { return m_secondSwitch; }
    void setSecondSwitch(std::uint8_t value) { m_secondSwitch = value; }
    const BitmapFont& glyphs() const { return m_glyphs; }
    BitmapFont& glyphs() { return m_glyphs; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    FontData* clone() const override;

private:
    UserObjectId m_identity;
    QString m_fontText;
    std::uint32_t m_sizeValue = 16;
    std::uint8_t m_firstSwitch = 0;
    std::uint8_t m_secondSwitch = 1;
    BitmapFont m_glyphs;
};

template <> inline Archive::ArrayId getArrayIdForType<FontData>()
{
    return 11;
}
