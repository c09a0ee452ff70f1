#pragma once
// The fonts of the screens: Arabic text in Noto Naskh Arabic, numbers in Noto Sans.

#include <QFont>
#include <QStringView>

namespace zel {

// The application's font.
QFont ScreenFont();

// The font a number is shown in, at the size and weight of aBase. Naskh draws the full stop as a
// slanted stroke that at screen sizes reads as a comma: "1,000.50" would look like "1,000,50".
QFont NumberFont(const QFont &aBase);

// Whether a text is a number as the screens show it: digits with separators, signs, brackets,
// blanks and direction marks, and no letter.
bool ShowsAsNumber(QStringView aText);

}  // namespace zel
