#pragma once
// Window tests on a screen of a given size. The offscreen platform takes its screen's size from a
// configuration file given when the application starts, so a test that needs another size runs
// again in a child process of the same test executable on such a screen.

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace zel::test {

// The laptop screen the windows must fit: 1,366 x 768 pixels.
inline constexpr QSize kSmallScreen(1366, 768);

// Whether the primary screen is aSize.
bool ScreenIs(QSize aSize);

// Runs the current test alone in a child process of this executable whose offscreen screen is aSize.
// True when it ran there and passed; aOutput receives what it printed.
bool RunCurrentTestOnScreen(QSize aSize, QString *aOutput);

// What keeps a user from working with aWindow as it stands on its screen: a frame past the screen's
// free area (the title bar and its close box off the screen), no close box, an input box that no
// scrolling brings into sight, more than one scroll bar shown each way, a bar shown out of sight (past
// the window or outside the view that holds it), an input box that the bars in sight cannot bring
// whole into sight. Empty when nothing does. The views are left scrolled.
QStringList WindowMisfits(QWidget &aWindow);

}  // namespace zel::test
