// One password line with a trailing eye button that shows or hides the typed characters. Return
// and Enter are taken as returnPressed and never reach the line; leaving the field hides the
// characters again.
#pragma once

#include "zelkor_widgets/proxy_widget.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QLineEdit>
#include <QString>

class QAction;

class PasswordWidget : public TranslatableWidget<ProxyWidget<QLineEdit>, Ui::NoForm>
{
    Q_OBJECT

public:
    explicit PasswordWidget(QWidget* parent = nullptr);

    bool isPasswordVisible() const;
    QAction* visibilityAction() const { return m_eye; }

    void retranslate() override;

signals:
    void returnPressed();
    void editingFinished();
    void textChanged(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshEye();

    QAction* m_eye;
};
