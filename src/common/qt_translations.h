#pragma once

class QCoreApplication;

namespace kurvix {

// Installs Qt's own Russian texts (qtbase_ru) into the application, for every
// dialog, message box and button that Qt draws: the colour and file dialogs,
// the replace question, Yes and No. Returns false, quietly, when the
// translation is not installed; those texts then stay in English, all but the
// kinds of entries in the file lists ("Папка"), which Kurvix gives itself.
bool InstallQtRussian(QCoreApplication& app);

} // namespace kurvix
