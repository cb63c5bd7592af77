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
        // The picture drawn for a screen of more device pixels than pixels (a
        // ratio above 1); without it the picture is shown as it is.
        std::function<QImage(qreal pixelRatio)> DrawForScreen;
        // The folder in which the picture save's dialog starts.
        QString SaveFolder;
    };

    Form1(const QString& versionText, const QImage& picture, Commands commands,
          QWidget* parent = nullptr);

    // Asks for a file name and saves the picture as PNG or SVG, as the chosen
    // filter says.
    void SavePictureAs();

protected:
    void done(int result) override;

private:
    Commands Actions;
};

// The file a picture save writes: the name chosen in the dialog, with the
// extension of the chosen filter ("PNG (*.png)" or "SVG (*.svg)") added
// unless the name ends in it already (in any case).
QString PictureSavePath(const QString& chosen, const QString& nameFilter);

} // namespace kurvix
