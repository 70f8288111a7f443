#include "app/QtPrompts.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// The program's title, set on the boxes only: an application display name would be appended to
// every window title on X11.
QString title() {
    return QStringLiteral("ZEL - Zelmora");
}

// The extension of the filter's pattern, "txt" for "Text Files (*.txt)".
QString suffixOf(const QString& filter) {
    const qsizetype star = filter.indexOf(QStringLiteral("(*."));
    const qsizetype close = filter.indexOf(u')', star);
    return star < 0 || close < 0 ? QString() : filter.mid(star + 3, close - star - 3);
}

QString runDialog(QWidget* parent, const FileDialogRequest& r, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent, r.caption, r.folder, r.filter);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // A name typed without an extension gets the filter's.
    dialog.setDefaultSuffix(suffixOf(r.filter));
    if (!r.fileName.isEmpty() && !r.fileName.startsWith(u'*'))
        dialog.selectFile(r.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

void QtPrompts::warning(const QString& text) {
    QMessageBox::warning(m_parent, title(), text);
}

void QtPrompts::information(const QString& text) {
    QMessageBox::information(m_parent, title(), text);
}

void QtPrompts::error(const QString& text) {
    QMessageBox::critical(m_parent, title(), text);
}

bool QtPrompts::confirm(const QString& text) {
    return QMessageBox::question(m_parent, title(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::Yes) == QMessageBox::Yes;
}

Prompts::Answer QtPrompts::confirmWithCancel(const QString& text) {
    switch (QMessageBox::question(m_parent, title(), text,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                  QMessageBox::Yes)) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

QString QtPrompts::openFileName(const FileDialogRequest& r) {
    return runDialog(m_parent, r, QFileDialog::AcceptOpen);
}

QString QtPrompts::saveFileName(const FileDialogRequest& r) {
    // The save dialog asks before replacing an existing file.
    return runDialog(m_parent, r, QFileDialog::AcceptSave);
}
