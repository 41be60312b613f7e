// The overlay message box: a title, a text and centred buttons, each of which finishes the
// dialog with its value (a stored value, else its standard-button code, else the button itself).
// Return and Escape answer with the single accept or reject button, if there is one.
#pragma once

#include "widgets/tovik_overlay_dialog.h"

#include <QDialogButtonBox>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariant>

// Standard-button values travel in QVariants under the type name
// "QDialogButtonBox::StandardButton".
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)

class QAbstractButton;
class QPushButton;
class TovikHeaderLabel;

class TovikMessageOverlayDialog : public TovikOverlayDialog
{
    Q_OBJECT

public:
    explicit TovikMessageOverlayDialog(QWidget* parent);
    ~TovikMessageOverlayDialog() override;

    void setTitle(const QString& title);
    void setText(const QString& text);
    void setStandardButtons(QDialogButtonBox::StandardButtons buttons);
    void addButton(QAbstractButton* button, QDialogButtonBox::ButtonRole role,
                   const QVariant& value = QVariant());
    QPushButton* addButton(const QString& text, QDialogButtonBox::ButtonRole role,
                           const QVariant& value = QVariant());
    QPushButton* addButton(QDialogButtonBox::StandardButton button,
                           const QVariant& value = QVariant());
    void removeButton(QAbstractButton* button);
    void clear();

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariant buttonValue(QAbstractButton* button) const;
    void storeValue(QAbstractButton* button, const QVariant& value);
    void forgetButton(QObject* button);
    // Recomputes the accept and reject values, leaving out a button being destroyed.
    void updateRoleValues(const QObject* leaving = nullptr);

    TovikHeaderLabel* m_header;
    QDialogButtonBox* m_buttonBox;
    QMap<QAbstractButton*, QVariant> m_values;
    QVariant m_acceptValue;
    QVariant m_rejectValue;
};
