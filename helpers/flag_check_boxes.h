// A set of bit flags as a column or row of check boxes, one per flag in ascending order. Its
// owner sets the texts. Each box the user or setFlags changes reports the new flags.
#pragma once

#include <QString>
#include <QWidget>

#include <map>

class QCheckBox;

class FlagCheckBoxes : public QWidget
{
    Q_OBJECT
public:
    FlagCheckBoxes(const std::map<quint64, QString>& flags, Qt::Orientation orientation,
                   QWidget* parent = nullptr);

    quint64 flags() const { return m_flags; }
    void setFlags(quint64 flags);
    QCheckBox* checkBox(quint64 flag) const;
    void setFlagText(quint64 flag, const QString& text);

signals:
    void flagsChanged(quint64 newFlags);

private:
    quint64 m_flags = 0;
    std::map<quint64, QCheckBox*> m_boxes;
};
