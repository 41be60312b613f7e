// Input helpers of the card and picker tests: showing a card, typing into a spin box as a person
// would.
#pragma once

#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace SceneEditorTest {

// Select all, type, Enter.
inline void typeInto(QSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

// Shows the widget at the size and waits until it is on screen.
inline void show(QWidget& widget, const QSize& size)
{
    widget.resize(size);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
}

} // namespace SceneEditorTest
