// The scene editor's adapter for the colour functions edited one named channel at a time ("Red",
// "Green", "Blue", "White", "Amber"...): one entry per distinct channel name over the
// selection's fixture models, the common 8-bit level of each channel and the edit of a channel
// on every model that carries it. Cyan, Magenta and Yellow show as Red, Green and Blue with
// their positions inverted.
#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class Editor;

class DirectColourEditor : public QObject
{
    Q_OBJECT
public:
    // Channel name to its common level; a name is absent while the selection's levels differ.
    using ValueLookup = std::map<QString, std::uint8_t>;
    struct ColourFunctionEntry
    {
        QString name;
        // Fixture model id to the function that carries the channel on it.
        std::map<std::uint32_t, std::int32_t> functions;
    };
    using Positions = std::map<std::uint32_t, std::map<std::int32_t, std::set<std::int32_t>>>;

    explicit DirectColourEditor(Editor* editor, QObject* parent = nullptr);
    ~DirectColourEditor() override;

    void refreshFunctions();
    void refreshValues();
    // The edits and the active state are virtual, so a card can be driven by a stand-in.
    virtual void setValue(const QString& name, std::uint8_t level);
    virtual bool isExtendedColourActive() const;
    virtual std::uint32_t releaseAll();

    bool enabled() const { return m_enabled; }
    const std::vector<std::uint32_t>& functionIds() const { return m_functionIds; }
    const std::vector<ColourFunctionEntry>& entries() const { return m_entries; }
    const ValueLookup& values() const { return m_values; }

    // The name of function f on fixture model m: the model's own name for f when it has one
    // (a hue-table channel's name), else "Red", "Green", "Blue" for 1 to 3, else the Function's
    // name.
    static QString channelName(std::uint32_t modelId, std::int32_t functionId);
    static std::uint8_t levelOfPosition(std::int32_t functionId, std::int32_t position);
    static std::int32_t positionOfLevel(std::int32_t functionId, std::uint8_t level);

signals:
    void editableFunctionsChanged();
    void valuesChanged(const DirectColourEditor::ValueLookup& values);

protected:
    // For stand-ins: makes these the channels (enabled when there are any) and announces them.
    void setEntries(std::vector<ColourFunctionEntry> entries)
    {
        m_enabled = !entries.empty();
        m_entries = std::move(entries);
        emit editableFunctionsChanged();
    }
    // For stand-ins: makes these the common levels and announces them.
    void setValues(ValueLookup values)
    {
        m_values = std::move(values);
        emit valuesChanged(m_values);
    }

private:
    void computeValues(const Positions& positions);

    Editor* m_editor;
    bool m_enabled = false;
    std::vector<std::uint32_t> m_functionIds;
    std::vector<ColourFunctionEntry> m_entries;
    ValueLookup m_values;
};
