#include "qt_translations.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

QStringList Texts(const QWidget& dialog) {
    QStringList texts{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const QPushButton* button : dialog.findChildren<QPushButton*>())
        texts << button->text();
    return texts;
}

// The standard dialogs as the editor and the uninstaller show them, with Qt's
// Russian texts loaded.
TEST(TranslationsTest, TheStandardDialogsSpeakRussian) {
    ASSERT_TRUE(InstallQtRussian(*qApp));

    QColorDialog colour;
    colour.setOption(QColorDialog::DontUseNativeDialog);
    const QStringList colourTexts = Texts(colour);
    EXPECT_EQ(colour.windowTitle(), "Выбор цвета");
    for (const char* text : {"&Основные цвета", "&Пользовательские цвета", "Отмена"})
        EXPECT_TRUE(colourTexts.contains(text)) << text;

    QFileDialog file; // the file commands' dialogs carry no caption of their own
    file.setOption(QFileDialog::DontUseNativeDialog);
    file.setAcceptMode(QFileDialog::AcceptSave);
    const QStringList fileTexts = Texts(file);
    EXPECT_EQ(file.windowTitle(), "Сохранить как");
    for (const char* text : {"Перейти к:", "&Имя файла:", "Типы файлов:", "&Сохранить", "Отмена"})
        EXPECT_TRUE(fileTexts.contains(text)) << text;

    // The replace question, its buttons, and the missing file.
    EXPECT_EQ(QCoreApplication::translate("QFileDialog",
                                          "%1 already exists.\nDo you want to replace it?"),
              "%1 уже существует.\nЗаменить его?");
    EXPECT_TRUE(
        QCoreApplication::translate(
            "QFileDialog", "%1\nFile not found.\nPlease verify the correct file name was given.")
            .contains("Файл не найден"));
    // What the file lists call a folder, which Qt's own translation leaves out.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder"), "Папка");
    QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), "&Да");
    EXPECT_EQ(buttons.button(QDialogButtonBox::No)->text(), "&Нет");
}

} // namespace
} // namespace kurvix
