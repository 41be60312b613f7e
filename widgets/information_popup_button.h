// A small information button placed next to a setting: a click shows its explanatory text in a
// popover beside it. The button is disabled while it has no text, and looks pressed exactly
// while its popover is open. Property widgets and helper pages use it wherever a setting needs
// a longer explanation; the application style gives it the theme's "information" icon.
#pragma once

#include "zelkor_widgets/proxy_widget.h"

#include <QToolButton>

#include <memory>

class QLabel;

class InformationPopupButton : public ProxyWidget<QToolButton>
{
    Q_OBJECT
public:
    explicit InformationPopupButton(QWidget* parent = nullptr);
    ~InformationPopupButton() override;

    // The text shown in the popover; an empty text disables the button.
    void setInformation(const QString& text);
    QString information() const;
    void setIcon(const QIcon& icon);

    // The label the popover shows; it has a parent only while it sits in an open popover.
    QLabel* informationLabel() const { return m_label.get(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showInformation();
    void updateChecked();

    std::unique_ptr<QLabel> m_label;
};
