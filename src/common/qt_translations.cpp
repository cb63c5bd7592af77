#include "qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kurvix {
namespace {

// Texts that Qt 6 asks for under a context that its Russian translation does
// not carry yet: the kinds of entries in the file dialogs' lists.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const struct {
            const char* Source;
            const char* Russian;
        } texts[] = {
            {"Folder", "Папка"}, {"Drive", "Диск"}, {"Shortcut", "Ярлык"}, {"File", "Файл"}};
        for (const auto& text : texts)
            if (qstrcmp(source, text.Source) == 0) return QString::fromUtf8(text.Russian);
        return {};
    }
};

} // namespace

bool InstallQtRussian(QCoreApplication& app) {
    QCoreApplication::installTranslator(new MissingQtTexts(&app));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ru"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace kurvix
