/*
 * Checks the uninstaller's two questions as message boxes, reading their properties without
 * showing them. The application object comes first, then the Russian Qt texts, then the boxes,
 * whose button labels depend on both.
 */
#include "qt_translations.h"
#include "question_box.h"
#include "uninstall_steps.h"

#include <QApplication>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

TEST(QuestionBox, TitleTextYesAndNoWithoutIcon) {
    // QApplication keeps references to argc and argv, so both must outlive it.
    int argc = 1;
    char name[] = "question_box";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ASSERT_TRUE(InstallQtRussian(app));
    for (const QString& text : {ConfirmQuestion, KeepCurvesQuestion}) {
        const auto box = MakeQuestionBox(text);
        EXPECT_EQ(box->windowTitle(), "Внимание ! Удаление Kurvix");
        EXPECT_EQ(box->text(), text);
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        // Esc or closing the window therefore answers No, while Enter answers Yes.
        EXPECT_EQ(box->escapeButton(), box->button(QMessageBox::No));
        // Qt's own texts in Russian, as the uninstaller loads them.
        EXPECT_EQ(box->button(QMessageBox::Yes)->text(), "&Да");
        EXPECT_EQ(box->button(QMessageBox::No)->text(), "&Нет");
    }
    EXPECT_EQ(ConfirmQuestion, "Вы уверены, что хотите удалить Kurvix ?");
    EXPECT_EQ(KeepCurvesQuestion, "Хотите оставить сохранения графиков ?");
}

} // namespace
} // namespace kurvix
