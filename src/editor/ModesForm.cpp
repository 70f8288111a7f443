/*
 * A pick-list dialog titled "Insert Mode", laid out in four columns.
 */
#include "editor/ModesForm.h"

using namespace Qt::StringLiterals;

ModesForm::ModesForm(QWidget* parent) : PickListForm(u"Insert Mode"_s, 4, false, parent) {}
