// FunctionSlider: the vertical fader of the function editor card. It shows one mark per position
// it holds (several when the selected fixtures differ) and reports a single position picked with
// the mouse. Positions run from 0 (bottom) to 65536 (top).
#pragma once

#include <QMetaType>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

class FunctionSlider : public QWidget
{
    Q_OBJECT
public:
    explicit FunctionSlider(QWidget* parent = nullptr);

    const std::vector<std::uint32_t>& values() const { return m_values; }
    void setValue(std::uint32_t value);
    void setValues(const std::vector<std::uint32_t>& values);
    // Without a signal.
    void clearValues();
    void setValueFromPosition(int y);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    // Empty when the slider holds several positions.
    void valueChanged(std::optional<std::uint32_t> value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::vector<std::uint32_t> m_values;
};

Q_DECLARE_METATYPE(std::optional<std::uint32_t>)
