// What the preset template editor widgets show and change of "the current preset": which
// template it uses, its property descriptions and values, and the reset and randomise commands.
// It remembers the last values seen per template, so a template chosen again gets them back.
// ElementEditor edits the selected timeline elements' preset through it.
#pragma once

#include "programming/presets/library.h"
#include "programming/presets/property_descriptor.h"
#include "programming/presets/property_key.h"

#include "model/programming/preset_parameter_value.h"

#include <QObject>
#include <QVariant>

#include <map>
#include <optional>
#include <vector>

class QAction;

namespace PresetTemplates {

class AbstractEditor : public QObject
{
    Q_OBJECT
public:
    explicit AbstractEditor(QObject* parent = nullptr);
    ~AbstractEditor() override;

    PresetTemplateId presetTemplateId() const { return m_presetTemplateId; }
    const PropertyDescriptors& currentProperties() const { return m_properties; }
    QAction* resetAction() const { return m_resetAction; }
    QAction* randomiseAction() const { return m_randomiseAction; }
    // Forgets every remembered value (the scene editor's edit has ended).
    void clearRememberedValues() { m_rememberedValues.clear(); }

    virtual void setPresetTemplateId(PresetTemplateId id) = 0;
    virtual QVariant value(const PropertyKey& key) const = 0;
    virtual void setValue(const PropertyKey& key, const QVariant& value) = 0;
    virtual PropertyDescriptors properties() const = 0;
    virtual void randomise() = 0;
    virtual void resetToDefaults() = 0;

signals:
    void presetTemplateIdChanged(unsigned short id);
    void propertiesChanged();
    void propertyValuesChanged();

protected:
    void updatePresetTemplateId(PresetTemplateId id);
    void rememberValues(PresetTemplateId id, const PresetParameterValue& value);
    std::optional<PresetParameterValue> findRememberedValues(PresetTemplateId id) const;
    void updateActions();

private:
    PresetTemplateId m_presetTemplateId = noPresetTemplateId;
    PropertyDescriptors m_properties;
    std::map<PresetTemplateId, PresetParameterValue> m_rememberedValues;
    QAction* m_resetAction;
    QAction* m_randomiseAction;
};

} // namespace PresetTemplates
