#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// A window's placement as it is stored: the ten numbers of the Windows window-placement record.
struct WindowPlacement {
    int flags = 0;
    int showCmd = 1; // 1 normal, 2 minimised, 3 maximised (other values as Windows defines them)
    int minX = -1;
    int minY = -1;
    int maxX = -1;
    int maxY = -1;
    // The normal (restored) rectangle of the window's frame, in work-area pixels.
    int left = 26;
    int top = 26;
    int right = 1086;
    int bottom = 626;

    // Flag of a minimised window that is restored maximised.
    static constexpr int RestoreToMaximized = 2;

    // "0 1 -1 -1 -1 -1 26 26 1086 626 ": each number followed by one blank.
    QString toText() const;
    // Takes the numbers in order, each up to the next blank. Numbers missing at the end become
    // 0 (the flags), 1 (the show state) and 0 (the rest); a text whose numbers do not read as
    // integers gives the default placement.
    static WindowPlacement fromText(const QString& text);
    // Whether the normal rectangle has a width and a height, so that it can be applied.
    bool hasNormalRect() const { return left < right && top < bottom; }

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// Stores the placement of a window (position, size, normal, minimised or maximised) as one
// text value and restores it. The store is the current user's settings store rooted at the
// vendor `root` (useRegistry) or the settings file iniFileName; the value is identifier in
// section, both the window's object name unless set. read and write answer false and do nothing
// when the store is not named (root or iniFileName empty), when read finds a placement without
// a width or height (the window keeps its position and size) and when the store cannot be
// written.
class FormPlace {
public:
    // section and identifier start as the owner's object name.
    explicit FormPlace(QWidget* owner = nullptr);

    QString identifier;
    QString section;
    QString root;
    bool useRegistry = false;
    QString iniFileName;

    // The owner's placement.
    bool read();
    bool write();
    // Any window's placement, under its own name where identifier or section are empty.
    bool read(QWidget& window);
    bool write(const QWidget& window);

    // The placement of a first start.
    static QString defaultText();

    // The placement of a window, and placing a window, without any store. A placed window's
    // frame margins in the normal state are noted from then on, so that its normal rectangle is
    // stored the same while it is maximised (where the frame may have no border).
    static WindowPlacement placementOf(const QWidget& window);
    static void applyPlacement(const WindowPlacement& placement, QWidget& window);

private:
    QPointer<QWidget> m_owner;
};
