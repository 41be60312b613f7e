// One status variable that each instance of an IO module publishes: its key, the label shown
// and its type (0, text, the only one). Value semantics; held in the module's configuration and
// read by the instance status store.
#pragma once

#include <QString>

#include <cstdint>

class InStream;
class OutStream;

class IoMInstanceStatusVariable
{
public:
    static constexpr int staticTypeCode() { return 420; }
    static constexpr std::uint8_t stringType = 0;

    const QString& key() const { return m_key; }
    void setKey(const QString& key) { m_key = key; }
    const QString& label() const { return m_label; }
    void setLabel(const QString& label) { m_label = label; }
    std::uint8_t type() const { return m_type; }
    void setType(std::uint8_t type) { m_type = type; }

    // Key, label, the type as a signed byte.
    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const IoMInstanceStatusVariable& other) const
    {
        return m_key == other.m_key && m_label == other.m_label && m_type == other.m_type;
    }

private:
    QString m_key;
    QString m_label;
    std::uint8_t m_type = stringType;
};
