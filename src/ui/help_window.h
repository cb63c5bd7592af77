#pragma once

class QString;
class QWidget;

namespace kurvix {

// The help page in a window of the program's own, for when the system has no
// handler for it: the page with its pictures, its own links followed inside
// the window. The window is not modal, closes with Escape and is deleted when
// closed; its caption is the page's title.
QWidget* ShowHelpWindow(const QString& helpFile, QWidget* parent);

} // namespace kurvix
