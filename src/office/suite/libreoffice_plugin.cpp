// The LibreOffice suite as the program meets it: the UNO code lives in a
// plugin of its own, loaded on the first office call, so that the program
// starts and renders without the office's libraries. Where the plugin or the
// office cannot be loaded, every creation fails and the commands end quietly.

#include "libreoffice.h"

#include <QLibrary>
#include <atomic>
#include <mutex>

namespace kurvix {
namespace {

class AbsentSuite : public LibreOfficeSuite {
public:
    explicit AbsentSuite(QString reason) : Reason(std::move(reason)) {}
    std::unique_ptr<Spreadsheet> CreateSpreadsheet() override { throw Missing(); }
    std::unique_ptr<WordProcessor> CreateWordProcessor() override { throw Missing(); }
    void SetClipboardPicture(const QImage&, int, int) override {}
    std::vector<long long> OfficeProcessIds() const override { return {}; }
    void Shutdown() override {}

private:
    OfficeError Missing() const { return OfficeError("cannot create: " + Reason); }
    QString Reason;
};

using CreateSuiteEntry = void (*)(const LibreOfficeOptions&, std::shared_ptr<LibreOfficeSuite>&);

std::shared_ptr<LibreOfficeSuite> LoadPlugin(const LibreOfficeOptions& options,
                                             const QString& path) {
    // Never unloaded: the suite's code and the office's libraries stay until
    // the program ends.
    QLibrary plugin(path);
    if (!plugin.load()) return std::make_shared<AbsentSuite>(plugin.errorString());
    auto create = reinterpret_cast<CreateSuiteEntry>(plugin.resolve(OfficePluginEntry));
    if (!create) return std::make_shared<AbsentSuite>(plugin.errorString());
    std::shared_ptr<LibreOfficeSuite> suite;
    try {
        create(options, suite);
    } catch (const std::exception& e) {
        return std::make_shared<AbsentSuite>(QString::fromLocal8Bit(e.what()));
    }
    if (!suite) return std::make_shared<AbsentSuite>(QStringLiteral("the plugin made no suite"));
    return suite;
}

// Loads the plugin on the first call that needs the office.
class PluginSuite : public LibreOfficeSuite {
public:
    PluginSuite(LibreOfficeOptions options, QString path)
        : Options(std::move(options)), Path(std::move(path)) {}

    std::unique_ptr<Spreadsheet> CreateSpreadsheet() override {
        return Suite().CreateSpreadsheet();
    }
    std::unique_ptr<WordProcessor> CreateWordProcessor() override {
        return Suite().CreateWordProcessor();
    }
    void SetClipboardPicture(const QImage& picture, int width, int height) override {
        Suite().SetClipboardPicture(picture, width, height);
    }
    void ProgramEnding() override {
        if (LoadedSuite()) Loaded->ProgramEnding();
    }
    void EndWhenUnseen() override {
        if (LoadedSuite()) Loaded->EndWhenUnseen();
    }
    std::vector<long long> OfficeProcessIds() const override {
        return LoadedSuite() ? Loaded->OfficeProcessIds() : std::vector<long long>{};
    }
    void Shutdown() override {
        if (LoadedSuite()) Loaded->Shutdown();
    }

private:
    LibreOfficeSuite& Suite() {
        std::call_once(Once, [this] {
            Loaded = LoadPlugin(Options, Path);
            Done = true;
        });
        return *Loaded;
    }
    // Whether the plugin has been loaded; these calls load nothing.
    bool LoadedSuite() const { return Done.load(); }

    const LibreOfficeOptions Options;
    const QString Path;
    std::once_flag Once;
    std::atomic<bool> Done = false;
    std::shared_ptr<LibreOfficeSuite> Loaded;
};

} // namespace

std::shared_ptr<LibreOfficeSuite> LoadLibreOfficeSuite(const LibreOfficeOptions& options,
                                                       const QString& pluginPath) {
    return std::make_shared<PluginSuite>(options, pluginPath);
}

} // namespace kurvix
