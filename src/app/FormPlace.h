#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// A window's placement as it is stored: the ten numbers of the Windows window-placement record.
struct WindowPlacement {
    int Flags = 0;
    int ShowCmd = 1; // 1 normal, 2 minimised, 3 maximised (other values as Windows defines them)
    int MinX = -1;
    int MinY = -1;
    int MaxX = -1;
    int MaxY = -1;
    // The normal (restored) rectangle of the window's frame, in work-area pixels.
    int Left = 26;
    int Top = 26;
    int Right = 1086;
    int Bottom = 626;

    // Flag of a minimised window that is restored maximised.
    static constexpr int RestoreToMaximized = 2;

    // "0 1 -1 -1 -1 -1 26 26 1086 626 ": each number followed by one blank.
    QString toText() const;
    // Takes the numbers in order, each up to the next blank. Numbers missing at the end become
    // 0 (the flags), 1 (the show state) and 0 (the rest); a text whose numbers do not read as
    // integers gives the default placement.
    static WindowPlacement fromText(const QString& text);
    // Whether the normal rectangle has a width and a height, so that it can be applied.
    bool hasNormalRect() const { return Left < Right && Top < Bottom; }

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Stores the placement of a window (position, size, normal, minimised or maximised) as one
// text value and restores it. The store is the current user's settings store rooted at the
// vendor `Root` (UseRegistry) or the settings file IniFileName; the value is Identifier in
// Section, both the window's object name unless set. Read and Write answer false and do nothing
// when the store is not named (Root or IniFileName empty), when Read finds a placement without
// a width or height (the window keeps its position and size) and when the store cannot be
// written.
class FormPlace {
public:
    // Section and Identifier start as the owner's object name.
    explicit FormPlace(QWidget* owner = nullptr);

    QString Identifier;
    QString Section;
    QString Root;
    bool UseRegistry = false;
    QString IniFileName;

    // The owner's placement.
    bool Read();
    bool Write();
    // Any window's placement, under its own name where Identifier or Section are empty.
    bool Read(QWidget& window);
    bool Write(const QWidget& window);

    // The placement of a first start.
    static QString DefaultText();

    // The placement of a window, and placing a window, without any store. A placed window's
    // frame margins in the normal state are noted from then on, so that its normal rectangle is
    // stored the same while it is maximised (where the frame may have no border).
    static WindowPlacement placementOf(const QWidget& window);
    static void applyPlacement(const WindowPlacement& placement, QWidget& window);

private:
    QPointer<QWidget> m_owner;
};
