// The page of "Configure inputs...": for the project controller's two inputs, the kind (analog,
// digital or contact closure) and, except for contact closure, the low and high thresholds
// (0.0 to 24.0 V in tenths). Commit is enabled once a value differs from the controller's and
// pushes one "Configure Controller Input Ports". Without the project's controller the page shows
// kind 0 and thresholds 0 and Commit stays disabled.
#pragma once

#include "widgets/util/helper/helper_page.h"

#include "zelkor_widgets/translatable_widget.h"

#include "commands/configure_gpio_input_ports_command.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class FlavourDefinition;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class TovikAppEngine;
class TovikTitleLabel;

class ConfigureGpioInputWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT

public:
    // The flavour may be null (the inputs are then named "Input %1").
    ConfigureGpioInputWidget(int index, const FlavourDefinition* flavour,
                             QWidget* parent = nullptr);
    ~ConfigureGpioInputWidget() override;

    // The setters block the widget's signals. Thresholds in tenths of a volt.
    std::uint8_t kind() const;
    void setKind(std::uint8_t kind);
    std::uint8_t lowThreshold() const;
    void setLowThreshold(std::uint8_t tenths);
    std::uint8_t highThreshold() const;
    void setHighThreshold(std::uint8_t tenths);
    // The thresholds and their labels show except for contact closure.
    void updateVisibility();

    void retranslate() override;

    QLabel* nameLabel() const { return m_name; }
    QComboBox* kindBox() const { return m_kind; }
    QDoubleSpinBox* lowBox() const { return m_low; }
    QDoubleSpinBox* highBox() const { return m_high; }

signals:
    void valuesChanged();

private:
    static std::uint8_t tenthsOf(double volts);
    void onLowChanged();
    void onHighChanged();

    int m_index;
    const FlavourDefinition* m_flavour;
    QLabel* m_name;
    QComboBox* m_kind;
    QLabel* m_lowLabel;
    QDoubleSpinBox* m_low;
    QLabel* m_highLabel;
    QDoubleSpinBox* m_high;
};

class ConfigureGpioInputsPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureGpioInputsPage(QWidget* helper, TovikAppEngine& engine);
    ~ConfigureGpioInputsPage() override;

    bool isValid() const override;
    void retranslate() override;
    void enter() override;
    bool leave(HelperLeaveReason reason) override;

    // Pushes the inputs as one command; false when nothing was pushed.
    bool commit();

    ConfigureGpioInputPortsCommand::Ports ports() const;
    ConfigureGpioInputWidget* inputWidget(int index) const
    {
        return index == 0 ? m_first : m_second;
    }

private:
    // The controller's inputs 0 and 1; none without the project's controller.
    static std::optional<ConfigureGpioInputPortsCommand::Ports> storedPorts();

    TovikAppEngine& m_engine;
    TovikTitleLabel* m_title;
    ConfigureGpioInputWidget* m_first;
    ConfigureGpioInputWidget* m_second;
};
