#pragma once

#include <QFont>
#include <QString>

// A font of the named family; where that family is missing, any fixed-pitch font stands in.
inline QFont fixedPitchFont(const QString& family, int pointSize) {
    QFont font(family, pointSize);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}
