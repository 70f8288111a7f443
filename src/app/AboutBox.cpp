/*
 * Builds the about dialog as one centred vertical column: the program icon, a bold version line,
 * the notice, a clickable homepage link and a single OK button. Every widget is created with the
 * dialog as its parent, so the dialog owns and deletes them all.
 */
#include "app/AboutBox.h"

#include "app/WebPages.h"

#include <QDialogButtonBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Zelmora"));
    auto* layout = new QVBoxLayout(this);

    auto* icon = new QLabel(this);
    icon->setPixmap(QPixmap(QStringLiteral(":/icons/zelmora-64.png")));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);

    // The version text comes from a macro fixed at build time, so it shows the version that was
    // built, not one read at run time.
    auto* version = new QLabel(
        QStringLiteral("Zelmora  -  Version %1 - 64-bit").arg(QStringLiteral(ZELMORA_VERSION)),
        this);
    version->setAlignment(Qt::AlignCenter);
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);
    layout->addWidget(version);

    auto* notice = new QLabel(
        QStringLiteral(
            "A logging program for radio amateurs who write their log as text.\n"
            "Made by the Zelmora developers; free software under the GNU GPL, version 3 or later."),
        this);
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);

    const QString home = webpages::homepage().toString();
    // The one %1 placeholder fills both the link target and its visible text; setOpenExternalLinks
    // makes a click open the address itself rather than emit a signal.
    auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(home), this);
    link->setAlignment(Qt::AlignCenter);
    link->setOpenExternalLinks(true);
    layout->addWidget(link);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    // As the default button, OK also answers Enter, so either key closes the dialog.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject); // Escape, as Cancel
    layout->addWidget(buttons);
}
