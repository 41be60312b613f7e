// An overlay dialog asking for a whole number within a range; Ok with an empty field keeps it
// open. It finishes with the number as an int, or with an invalid value when cancelled.
#pragma once

#include "widgets/tovik_overlay_dialog.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QSpinBox>

class TovikHeaderLabel;
class QAbstractSpinBox;

class NumberInputDialog : public TranslatableWidget<TovikOverlayDialog, Ui::NoForm>
{
    Q_OBJECT

public:
    // Where the text cursor goes after a value is set.
    enum CursorMode { SelectAll = 0, CursorAtStart = 1, CursorAtEnd = 2 };

    // A spin box whose clear() also resets its value to the minimum.
    class SpinBox : public QSpinBox
    {
    public:
        using QSpinBox::QSpinBox;
        void clear() override;
        using QSpinBox::lineEdit;
    };

    explicit NumberInputDialog(QWidget* parent);

    void setDescription(const QString& description);
    void setRange(int minimum, int maximum);
    void setValue(int value, CursorMode mode = SelectAll);
    void clear();
    SpinBox* spinBox() const { return m_spinBox; }

    void accept() override;
    void retranslate() override;

    // Lays out header, spin box and Ok and Cancel on dialog's frame; shared with the level dialog.
    static void buildLayout(TovikOverlayDialog* dialog, QWidget* frame, TovikHeaderLabel* header,
                            QAbstractSpinBox* spinBox);
    // Places the cursor of the spin box's text as mode says.
    static void placeCursor(QAbstractSpinBox* spinBox, QLineEdit* lineEdit, int mode);
    // Whether the spin box holds no text between its prefix and suffix.
    static bool isBlank(const QAbstractSpinBox* spinBox, const QString& prefix,
                        const QString& suffix);

private:
    TovikHeaderLabel* m_header;
    SpinBox* m_spinBox;
};
