// DirectParameterWidget: one fader of the direct colour card, a vertical slider drawn in the
// channel's colour beside its turned name, over a spin box of the 8-bit level.
#pragma once

#include "editor/direct_colour_editor.h"

#include <QWidget>

#include <cstdint>

class QSpinBox;
class ColourSlider;
class VerticalLabel;

class DirectParameterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DirectParameterWidget(QWidget* parent = nullptr);

    void setChannel(const DirectColourEditor::ColourFunctionEntry& entry);
    // Both without a signal.
    void setLevel(std::uint8_t level);
    void clearLevel();

    // The slider colour of a channel name: its named-colour table entry, white when unknown.
    static QColor channelColour(const QString& name);

    const QString& name() const { return m_name; }
    std::uint8_t level() const { return m_level; }
    VerticalLabel* label() const { return m_label; }
    QSpinBox* spinBox() const { return m_spinBox; }
    ColourSlider* slider() const { return m_slider; }

signals:
    void levelChanged();

private:
    void onSliderLevel(float level);
    void onSpinBoxValue(int value);

    QString m_name;
    std::uint8_t m_level = 0;
    VerticalLabel* m_label;
    QSpinBox* m_spinBox;
    ColourSlider* m_slider;
};
