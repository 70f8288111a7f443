#pragma once

#include "app/WindowContext.h"

class QWidget;

// What the export and upload commands need from the window around them. The main window
// implements it.
class ExportContext : public WindowContext {
public:
    // The window the dialogs stand on.
    virtual QWidget* dialogParent() = 0;
};
