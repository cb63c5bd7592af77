/*
 * Builds a window around a text browser, loads the page and shows it, returning without waiting
 * for it to close.
 */
#include "help_window.h"

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kurvix {

QWidget* ShowHelpWindow(const QString& helpFile, QWidget* parent) {
    auto* window = new QDialog(parent);
    window->setObjectName("HelpWindow");
    // The returned pointer dangles once the window is closed.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName("HelpBrowser");
    // Web links go to the system's handler; the text browser cannot load them itself.
    browser->setOpenExternalLinks(true);
    // The page is read at a size for reading, not at the windows' small one.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(10);
    browser->setFont(font);
    browser->setSource(QUrl::fromLocalFile(helpFile));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    // The title is read after setSource, which loads the page; a page without one gets the
    // fallback caption.
    const QString title = browser->documentTitle();
    window->setWindowTitle(title.isEmpty() ? QStringLiteral("Справка") : title);
    window->resize(900, 650);
    window->show();
    return window;
}

} // namespace kurvix
