// The base of the property models: a QObject that answers, per integer property id, the common
// value of the selected objects (invalid when they disagree or nothing is selected) and the
// property's flags, applies edits (normally by pushing an undo command) and announces changes.
// Property panels bind their editors to it.
#pragma once

#include <QFlags>
#include <QObject>
#include <QString>
#include <QVariant>

#include <vector>

class QAction;

class AbstractPropertyModel : public QObject
{
    Q_OBJECT
public:
    enum Flag {
        Enabled = 0x1,       // the editor accepts input
        Visible = 0x2,       // the editor and its label are shown
        Placeholder = 0x100, // the value is a generated default, shown as placeholder text
        Warning = 0x1000,    // the value needs the user's attention
    };
    Q_DECLARE_FLAGS(Flags, Flag)

    explicit AbstractPropertyModel(QObject* parent = nullptr);

    // A text of the model; empty by default.
    virtual QString text() const;
    // Invalid by default; invalid means the selected objects have no common value.
    virtual QVariant value(int propertyId) const;
    // False by default; true when the edit was applied.
    virtual bool setValue(int propertyId, const QVariant& value);
    // Shifts the property of every selected object by the delta; false by default.
    virtual bool offsetValue(int propertyId, const QVariant& delta);
    // Enabled and Visible by default.
    virtual Flags flags(int propertyId) const;
    // The model's action of that id; null for an id the model does not have.
    virtual QAction* action(int actionId) const;
    // The ids a bound widget fills, in order; empty by default.
    virtual std::vector<int> propertyIds() const;
    // Sets the texts of the model's actions again; nothing by default.
    virtual void retranslate();
    // Emit the signals with the model's own current answers.
    virtual void emitValueChanged(int propertyId);
    virtual void emitFlagsChanged(int propertyId);

signals:
    void valueChanged(int propertyId, const QVariant& value);
    void flagsChanged(int propertyId, AbstractPropertyModel::Flags flags);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(AbstractPropertyModel::Flags)
Q_DECLARE_METATYPE(AbstractPropertyModel::Flags)
