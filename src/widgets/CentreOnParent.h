#pragma once

class QWidget;

// Moves a dialog so that it stands in the middle of its parent's window, or of the screen when it
// has no parent. Size the dialog first.
void centreOnParent(QWidget& dialog);
