// The two user texts of a mode, its title and its tip, as the state tool bar shows them.
#pragma once

#include <QObject>
#include <QString>

class TovikStateText : public QObject
{
    Q_OBJECT
public:
    explicit TovikStateText(QObject* parent = nullptr);

    const QString& title() const { return m_title; }
    const QString& tip() const { return m_tip; }
    // Each signals only a real change.
    void setTitleText(const QString& text);
    void setTipText(const QString& text);

signals:
    void titleTextChanged(QString text);
    void tipTextChanged(QString text);

private:
    QString m_title;
    QString m_tip;
};
