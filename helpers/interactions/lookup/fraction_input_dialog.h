// An overlay dialog asking for a level as a percentage with two decimals; Ok with an empty field
// keeps it open. It finishes with the level as a fraction (a double from 0 to 1), or with an
// invalid value when cancelled.
#pragma once

#include "widgets/tovik_overlay_dialog.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QDoubleSpinBox>

class TovikHeaderLabel;

class FractionInputDialog : public TranslatableWidget<TovikOverlayDialog, Ui::NoForm>
{
    Q_OBJECT

public:
    // 0 to 100 % with two decimals; clear() also resets the value to the minimum.
    class PercentSpinBox : public QDoubleSpinBox
    {
    public:
        explicit PercentSpinBox(QWidget* parent = nullptr);
        void clear() override;
        using QDoubleSpinBox::lineEdit;
    };

    explicit FractionInputDialog(QWidget* parent);

    void setDescription(const QString& description);
    // mode is a NumberInputDialog::CursorMode.
    void setValue(double fraction, int mode = 0);
    void clear();
    PercentSpinBox* spinBox() const { return m_spinBox; }

    void accept() override;
    void retranslate() override;

private:
    TovikHeaderLabel* m_header;
    PercentSpinBox* m_spinBox;
};
