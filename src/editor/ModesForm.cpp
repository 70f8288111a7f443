#include "ModesForm.h"

using namespace Qt::StringLiterals;

ModesForm::ModesForm(QWidget* parent) : PickListForm(u"Insert Mode"_s, 4, false, parent) {}

QString ModesForm::pick(QWidget* parent, const QStringList& modes) {
    ModesForm form(parent);
    form.setEntries(modes);
    return form.choose();
}
