// The base of the small form components of the tag-set and tag pages. A component edits one
// property of one tag set or tag: it creates a caption, an editor and a hidden warning line into
// the page's layout, shows the stored value the page gives it, and turns each user edit into one
// undo command for the undo manager. Showing a value never commits.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <memory>

class QBoxLayout;
class QFormLayout;
class QGridLayout;
class QUndoCommand;
class QWidget;
class TovikUndoManager;
class ArchiveCommand;

class FormComponent : public QObject
{
    Q_OBJECT
public:
    FormComponent();
    ~FormComponent() override;

    int objectId() const { return m_objectId; }
    void setObjectId(int id) { m_objectId = id; }
    TovikUndoManager* undoManager() const { return m_undoManager; }
    void setUndoManager(TovikUndoManager* manager) { m_undoManager = manager; }

    // The placements; each creates the three widgets and puts them into the layout.
    void addToFormLayout(QFormLayout* layout);
    void addToGridLayout(QGridLayout* layout);
    // The warning line is made but not placed.
    void addToRow(QBoxLayout* layout);
    void addToColumn(QBoxLayout* layout);
    // Creates the widgets without placing them; answers the editor.
    QWidget* createWidgets();

    virtual QVariant value() const;
    virtual void retranslate();
    // Shows a stored value with the input widget's signals blocked.
    virtual void setValue(const QVariant& value);

    void setVisible(bool visible);
    void setEnabled(bool enabled);
    // A warning line that was never placed stays hidden.
    void setWarningVisible(bool visible);
    void setWarningText(const QString& text);
    void setLabelText(const QString& text);

    // Hands the command to the undo manager; false when there is none or it refused it.
    bool pushCommand(std::unique_ptr<ArchiveCommand> command);

    QWidget* editor() const { return m_editor; }
    QLabel* label() const { return m_label; }
    QLabel* warningLabel() const { return m_warningLabel; }

signals:
    void valueChanged();

protected:
    virtual QWidget* createEditor() = 0;

private:
    int m_objectId = -1;
    TovikUndoManager* m_undoManager = nullptr;
    QWidget* m_editor = nullptr;
    QLabel* m_label = nullptr;
    // Guarded: the page's layout owns it once placed; the component deletes one never placed.
    QPointer<QLabel> m_warningLabel;
};
