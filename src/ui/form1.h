#pragma once

#include <QDialog>
#include <QImage>

#include <functional>

namespace kurvix {

// The graph window: shows the drawn graph picture, with buttons under it that
// print it, send it to the spreadsheet or the word processor, or copy it.
class Form1 : public QDialog {
public:
    struct Commands {
        std::function<void()> Print, SendToSpreadsheet, SendToWordProcessor, Copy;
        // Saves the picture into a file whose format follows its extension.
        std::function<bool(const QString& path)> SaveAs;
        // Runs when the window closes, whatever happened before.
        std::function<void()> Unload;
    };

    Form1(const QString& versionText, const QImage& picture, Commands commands,
          QWidget* parent = nullptr);

    // Asks for a file name and saves the picture as PNG or SVG.
    void SavePictureAs();

protected:
    void done(int result) override;

private:
    Commands Actions;
};

} // namespace kurvix
