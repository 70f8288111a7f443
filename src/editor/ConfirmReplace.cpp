/*
 * Asks the user about each match of a prompting replace. ConfirmReplaceBox makes one
 * ConfirmReplaceDialog when it is first needed. For each match it sets the question, moves the box
 * beside the match through placement, and runs it modally with ask. A button click stores its
 * answer through answerWith and closes the box; any other close leaves the Cancel that ask set.
 */
#include "editor/ConfirmReplace.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <cmath>

using namespace Qt::StringLiterals;

ConfirmReplaceDialog::ConfirmReplaceDialog(QWidget* parent)
    : QDialog(parent), m_question(new QLabel(this)) {
    setWindowTitle(u"Confirm replace"_s);
    setObjectName(u"ConfirmReplace"_s);

    auto* icon = new QLabel(this);
    const int extent = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(
        style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(extent));
    icon->setAlignment(Qt::AlignTop);
    m_question->setObjectName(u"Question"_s);
    m_question->setTextFormat(Qt::PlainText);
    m_question->setMinimumWidth(280);
    auto* message = new QHBoxLayout;
    message->addWidget(icon);
    message->addWidget(m_question, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    const auto add = [&](const QString& caption, const QString& name, ReplaceAnswer answer) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(name);
        connect(button, &QPushButton::clicked, this, [this, answer] { answerWith(answer); });
        buttons->addWidget(button);
        return button;
    };
    // Yes is the default button, so Enter alone answers Yes.
    add(u"&Yes"_s, u"Yes"_s, ReplaceAnswer::Yes)->setDefault(true);
    add(u"&No"_s, u"No"_s, ReplaceAnswer::No);
    add(u"Cancel"_s, u"Cancel"_s, ReplaceAnswer::Cancel);
    add(u"Yes to &all"_s, u"YesToAll"_s, ReplaceAnswer::YesToAll);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Fills the label with the question for an empty search text, so the box has its wording
    // before the first setSearchText.
    setSearchText(QString());
}

void ConfirmReplaceDialog::setSearchText(const QString& searchText) {
    m_question->setText(u"Replace this occurence of \"%1\"?"_s.arg(searchText));
}

QString ConfirmReplaceDialog::question() const {
    return m_question->text();
}

QPoint ConfirmReplaceDialog::placement(const ReplaceMatch& match, const QSize& box) {
    const QRect& area = match.windowArea;
    const int left = area.left(), top = area.top(), width = area.width(), height = area.height();
    const int right = left + width;
    // For a window with top 100 and height 300, lowerThird is 100 + 200 = 300. A line whose bottom
    // lies below 300 puts the box 4 pixels above the line's top; otherwise the box goes 4 pixels
    // below the line's bottom.
    const int lowerThird = top + int(std::lround(2.0 * height / 3.0));
    const int y =
        match.lineBottom > lowerThird ? match.lineTop - box.height() - 4 : match.lineBottom + 4;
    int x;
    // A window no wider than the box gets the box centred on it, overhanging both sides equally.
    // Otherwise the box starts at the match, shifted left where needed so its right edge stays at
    // the window's right edge.
    if (width <= box.width())
        x = left - (box.width() - width) / 2;
    else if (match.x + box.width() > right)
        x = right - box.width();
    else
        x = match.x;
    return {x, y};
}

void ConfirmReplaceDialog::prepareShow(const ReplaceMatch& match) {
    // Sizing comes first, so that frameGeometry gives placement the size that fits the current
    // question text.
    adjustSize();
    move(placement(match, frameGeometry().size()));
}

ReplaceAnswer ConfirmReplaceDialog::ask() {
    // Reset before exec, so that Escape or the window's close button leaves the answer at Cancel.
    m_answer = ReplaceAnswer::Cancel;
    exec();
    return m_answer;
}

void ConfirmReplaceDialog::answerWith(ReplaceAnswer answer) {
    m_answer = answer;
    if (answer == ReplaceAnswer::Cancel)
        reject();
    else
        accept();
}

ConfirmReplaceBox::~ConfirmReplaceBox() {
    delete m_box;
}

ReplaceAnswer ConfirmReplaceBox::confirmReplace(const QString& searchText,
                                                const ReplaceMatch& match) {
    // The box's parent is the parent's top-level window, or none once the tracked parent has been
    // destroyed.
    if (!m_box)
        m_box = new ConfirmReplaceDialog(m_parent ? m_parent->window() : nullptr);
    m_box->setSearchText(searchText);
    m_box->prepareShow(match);
    return m_box->ask();
}

void ConfirmReplaceBox::discard() {
    // m_box is a QPointer, so it becomes null once the box is deleted, and the next confirmReplace
    // builds a new box.
    delete m_box;
}
