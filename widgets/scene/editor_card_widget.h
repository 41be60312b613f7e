// EditorCardWidget: the base of the static scene editor's cards. A rounded frame holds the card's
// own controls; above it a "Clear" button releases the card's functions from the look. The button
// shows only while the selection holds values that it could release (its room stays reserved),
// and the frame's border changes colour with it.
#pragma once

#include "zelkor_widgets/translatable_widget.h"

#include <QFrame>

class QAction;
class ZelkorToolButton;

class EditorCardWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
public:
    // The frame on which subclasses lay out their controls.
    class Frame : public QFrame
    {
    public:
        explicit Frame(EditorCardWidget* card);

    protected:
        void paintEvent(QPaintEvent* event) override;

    private:
        EditorCardWidget* m_card;
    };

    explicit EditorCardWidget(QWidget* parent = nullptr);

    void retranslate() override;
    // Releases the card's functions; run by the Clear action.
    virtual void clear() {}

    QWidget* contentWidget() const;
    bool clearable() const { return m_clearable; }
    void setClearable(bool clearable);
    QAction* clearAction() const { return m_clearAction; }
    ZelkorToolButton* clearButton() const { return m_clearButton; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadIcon();

    bool m_clearable = false;
    QAction* m_clearAction;
    ZelkorToolButton* m_clearButton;
    Frame* m_contentWidget;
};
