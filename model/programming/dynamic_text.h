// The text template of a text effect, as the user wrote it and parsed into its parts: literal
// text and references to text slots, written in angle brackets (a backslash escapes a "<" or a
// backslash). The text renderer joins the literal parts and the current slot values. A value of
// the text preset type; one part of kind `Mixed` stands for several edited elements that differ.
#pragma once

#include <QString>

#include <cstdint>
#include <list>

class InStream;
class OutStream;

class DynamicTextPart
{
public:
    enum Kind : std::uint8_t { Mixed = 0, Literal = 1, Slot = 2 };

    static constexpr int staticTypeCode() { return 198; }

    DynamicTextPart() = default;
    DynamicTextPart(Kind kind, const QString& value) : kind(kind), value(value) {}
    static DynamicTextPart literal(const QString& text) { return {Literal, text}; }
    static DynamicTextPart slot(const QString& name) { return {Slot, name}; }

    void write(OutStream& out) const;
    void read(InStream& in);
    bool operator==(const DynamicTextPart& other) const
    {
        return kind == other.kind && value == other.value;
    }
    bool operator!=(const DynamicTextPart& other) const { return !(*this == other); }

    std::uint8_t kind = Mixed;
    QString value;
};

class DynamicText
{
public:
    using Parts = std::list<DynamicTextPart>;

    static constexpr int staticTypeCode() { return 197; }

    const QString& text() const { return m_text; }
    const Parts& parts() const { return m_parts; }
    // Stores the template and parses it into parts.
    void setText(const QString& text);
    // No text and one mixed part.
    void setMixed();
    bool isMixed() const;

    void write(OutStream& out) const;
    void read(InStream& in);
    bool operator==(const DynamicText& other) const
    {
        return m_text == other.m_text && m_parts == other.m_parts;
    }
    bool operator!=(const DynamicText& other) const { return !(*this == other); }

private:
    QString m_text;
    Parts m_parts;
};
