#include "help_window.h"

#include <QDialog>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kurvix {

QWidget* ShowHelpWindow(const QString& helpFile, QWidget* parent) {
    auto* window = new QDialog(parent);
    window->setObjectName("HelpWindow");
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    auto* browser = new QTextBrowser(window);
    browser->setObjectName("HelpBrowser");
    browser->setOpenExternalLinks(true);
    browser->setSource(QUrl::fromLocalFile(helpFile));
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser);
    const QString title = browser->documentTitle();
    window->setWindowTitle(title.isEmpty() ? QStringLiteral("Справка") : title);
    window->resize(760, 600);
    window->show();
    return window;
}

} // namespace kurvix
