// ColourButton: a push button that shows one colour and reports it on every click.
#pragma once

#include "zelkor_core/checker_brush.h"
#include "zelkor_core/rgb_data_meta_type.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QPushButton>

class ColourButton : public TranslatableWidget<QPushButton, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit ColourButton(QWidget* parent = nullptr);

    RGBData colour() const { return m_colour; }
    int margin() const { return m_margin; }
    void setMargin(int margin);

    void retranslate() override;

public slots:
    void setColour(RGBData colour);

signals:
    void clicked(RGBData colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    RGBData m_colour = RGBData::fromRgb(0, 0, 0);
    int m_margin = 4;
    CheckerBrush m_checker{10};
};
