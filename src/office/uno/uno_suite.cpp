// The LibreOffice suite: starting and reusing the office, the office
// clipboard, and what the spreadsheet and word-processor objects share.

#include "uno_suite.h"

#include "office_profile.h"
#include "uno_objects.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>
#include <algorithm>
#include <com/sun/star/awt/XTopWindow.hpp>
#include <com/sun/star/awt/XWindow.hpp>
#include <com/sun/star/beans/PropertyValue.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/graphic/GraphicProvider.hpp>
#include <com/sun/star/io/SequenceInputStream.hpp>
#include <cppuhelper/bootstrap.hxx>
#include <cppuhelper/implbase1.hxx>
#include <csignal>
#include <rtl/bootstrap.hxx>
#include <unistd.h>
#include <vector>

namespace kurvix {
namespace {

using css::uno::Sequence;
using css::uno::UNO_QUERY;

using css::uno::UNO_QUERY_THROW;

class HtmlOnlyTransferable : public cppu::WeakImplHelper1<css::datatransfer::XTransferable> {
public:
    explicit HtmlOnlyTransferable(Reference<css::datatransfer::XTransferable> inner)
        : Inner(std::move(inner)) {}

    css::uno::Any SAL_CALL getTransferData(const css::datatransfer::DataFlavor& flavor) override {
        return Inner->getTransferData(flavor);
    }
    Sequence<css::datatransfer::DataFlavor> SAL_CALL getTransferDataFlavors() override {
        const auto all = Inner->getTransferDataFlavors();
        std::vector<css::datatransfer::DataFlavor> html;
        for (const auto& flavor : all)
            if (flavor.MimeType.startsWith("text/html")) html.push_back(flavor);
        if (html.empty()) return all;
        return Sequence<css::datatransfer::DataFlavor>(html.data(), sal_Int32(html.size()));
    }
    sal_Bool SAL_CALL isDataFlavorSupported(const css::datatransfer::DataFlavor& flavor) override {
        for (const auto& offered : getTransferDataFlavors())
            if (offered.MimeType == flavor.MimeType) return true;
        return false;
    }

private:
    Reference<css::datatransfer::XTransferable> Inner;
};

// Everything that reaches the office runs on the office thread: starting and
// connecting, creating the objects, and their calls. The window's thread only
// waits for it, serving its events meanwhile.
class UnoSuite : public LibreOfficeSuite {
public:
    explicit UnoSuite(const LibreOfficeOptions& options) : Options(options) {}
    ~UnoSuite() override {
        // A call still waiting for the office fails at once, so that the
        // office thread can end; it ends here, before what its calls use goes
        // (the connections hold the thread too, and would keep it running).
        *Closing = true;
        if (const auto office = Connection()) office->CutOff();
        Thread->Stop();
    }

    std::unique_ptr<Spreadsheet> CreateSpreadsheet() override {
        return Thread->Run(
            [this, clipboard = Clipboard] {
                return CreateUnoSpreadsheet(Office(), clipboard, Options);
            },
            CreationLimit());
    }
    std::unique_ptr<WordProcessor> CreateWordProcessor() override {
        return Thread->Run(
            [this, clipboard = Clipboard] {
                return CreateUnoWordProcessor(Office(), clipboard, Options);
            },
            CreationLimit());
    }
    void SetClipboardPicture(const QImage& picture, int width, int height) override {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        // Light compression: the bytes only cross a local pipe.
        picture.save(&buffer, "PNG", 80);
        Clipboard->What = UnoClipboard::Kind::Picture;
        Clipboard->Png = buffer.data();
        Clipboard->Width = width;
        Clipboard->Height = height;
        Clipboard->Cells.clear();
        Clipboard->CellValues = {};
        Clipboard->Heights.clear();
    }
    void ProgramEnding() override { LimitCap->store(Options.EndingLimitMs); }
    void EndWhenUnseen() override {
        try {
            Thread->Run(
                [this] {
                    if (const auto office = Connection()) office->TerminateWhenUnseen();
                },
                std::chrono::milliseconds(LimitCap->load() > 0 ? LimitCap->load()
                                                               : Options.CallLimitMs));
        } catch (const OfficeError&) {
            // Busy with a call the office does not answer: it is left alone.
        }
    }
    std::vector<long long> OfficeProcessIds() const override {
        return ProcessesOnProfile(Options.ProfileFolder);
    }
    void Shutdown() override {
        try {
            Thread->Run(
                [this] {
                    if (const auto office = Connection()) office->Terminate();
                    SetConnection(nullptr);
                },
                std::chrono::milliseconds(Options.CallLimitMs));
        } catch (const OfficeError&) {
            // Busy with a call the office does not answer: it is killed below.
        }
        Clipboard->Cells.clear();
        QElapsedTimer clock;
        clock.start();
        while (!ProcessesOnProfile(Options.ProfileFolder).empty() &&
               clock.elapsed() < Options.QuitWaitMs)
            QThread::msleep(20);
        KillProcessesOnProfile(Options.ProfileFolder, Options.KillWaitMs);
    }

    Reference<css::frame::XDesktop2> CurrentDesktop() {
        try {
            return Thread->Run(
                [this]() -> Reference<css::frame::XDesktop2> {
                    const auto office = Connection();
                    if (!office || !office->Answers()) return nullptr;
                    return office->Desktop();
                },
                std::chrono::milliseconds(Options.CallLimitMs));
        } catch (const OfficeError&) {
            return nullptr;
        }
    }

private:
    std::chrono::milliseconds CreationLimit() const {
        return std::chrono::milliseconds(Options.StartLimitMs + Options.LoadLimitMs);
    }
    std::shared_ptr<OfficeConnection> Connection() const {
        std::lock_guard lock(CurrentMutex);
        return Current;
    }
    void SetConnection(std::shared_ptr<OfficeConnection> office) {
        std::lock_guard lock(CurrentMutex);
        Current = std::move(office);
    }

    // On the office thread: the running office, started when there is none.
    // An office whose process still runs is never ended: while it does not
    // answer, creating an object fails; once it answers again it is the same
    // office, with all its documents. Only an office that has exited is
    // replaced by a new one.
    std::shared_ptr<OfficeConnection> Office() {
        const auto last = Connection();
        if (last) {
            if (last->Answers()) return last;
            if (last->OfficeRuns()) throw OfficeError("the office does not answer");
            SetConnection(nullptr);
        }
        // A start on a profile that an office of an earlier run still uses
        // hands the new pipe to that office, whose documents are the user's.
        // Only the processes this start makes are ended when it fails.
        const auto before = ProcessesOnProfile(Options.ProfileFolder);
        const QString pipe = StartOffice();
        try {
            SetConnection(Connect(pipe, Options.StartLimitMs));
        } catch (const OfficeError&) {
            if (!*Closing) KillNewProcesses(before);
            throw;
        }
        return Connection();
    }

    void KillNewProcesses(const std::vector<long long>& before) {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            bool left = false;
            for (long long id : ProcessesOnProfile(Options.ProfileFolder))
                if (std::find(before.begin(), before.end(), id) == before.end()) {
                    ::kill(pid_t(id), SIGKILL);
                    left = true;
                }
            if (!left || clock.elapsed() > Options.KillWaitMs) return;
            QThread::msleep(10);
        }
    }

    std::shared_ptr<OfficeConnection> Connect(const QString& pipe, int limitMs) {
        if (!Local.is()) {
            // The office's own bootstrap settings, unless the environment names
            // others: given to the UNO runtime as the process's settings file,
            // so that the environment, which the processes the program starts
            // inherit, stays as it was.
            if (!qEnvironmentVariableIsSet("URE_BOOTSTRAP"))
                rtl::Bootstrap::setIniFilename("file://" KURVIX_LIBREOFFICE_PROGRAM
                                               "/fundamentalrc");
            try {
                Local = cppu::defaultBootstrap_InitialComponentContext();
            } catch (const css::uno::Exception& error) {
                throw OfficeError("cannot create: " + ToQString(error.Message));
            }
        }
        return std::make_shared<OfficeConnection>(Local, pipe, Options, limitMs, Thread, Closing,
                                                  LimitCap);
    }

    // Starts an office listening on a new pipe and returns the pipe's name. A
    // new name for every start: an old one may still reach a dying office.
    QString StartOffice() {
        if (!PrepareProfile(Options.ProfileFolder, KURVIX_LIBREOFFICE_VERSION))
            throw OfficeError("cannot create: no office profile at " + Options.ProfileFolder);
        const QString pipe = QString("kurvix-%1-%2-%3")
                                 .arg(getpid())
                                 .arg(++Starts)
                                 .arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        QStringList arguments{"--norestore",
                              "--nologo",
                              "--nodefault",
                              "--nolockcheck",
                              "--nofirststartwizard",
                              "--accept=pipe,name=" + pipe + ";urp;StarOffice.ComponentContext",
                              "-env:UserInstallation=" + ProfileUrl(Options.ProfileFolder)};
        if (Options.Headless) arguments.prepend("--headless");
        // Detached: the office and the user's documents outlive the program.
        if (!QProcess::startDetached(KURVIX_LIBREOFFICE_PROGRAM "/soffice", arguments))
            throw OfficeError("cannot create: the office does not start");
        return pipe;
    }

    const LibreOfficeOptions Options;
    // The window's thread owns the clipboard; a call takes a copy of it.
    std::shared_ptr<UnoClipboard> Clipboard = std::make_shared<UnoClipboard>();
    const std::shared_ptr<std::atomic<bool>> Closing = std::make_shared<std::atomic<bool>>(false);
    // Set once the program is ending: no call waits longer.
    const std::shared_ptr<std::atomic<int>> LimitCap = std::make_shared<std::atomic<int>>(0);
    // Touched on the office thread only, but for Current, which the window's
    // thread reads to cut a hung office off.
    Reference<css::uno::XComponentContext> Local;
    int Starts = 0;
    mutable std::mutex CurrentMutex;
    std::shared_ptr<OfficeConnection> Current;
    std::shared_ptr<OfficeThread> Thread = std::make_shared<OfficeThread>();
};

} // namespace

Reference<css::graphic::XGraphic> MakeGraphic(OfficeConnection& office, const QByteArray& png) {
    const Sequence<sal_Int8> bytes(reinterpret_cast<const sal_Int8*>(png.constData()),
                                   sal_Int32(png.size()));
    const auto stream =
        css::io::SequenceInputStream::createStreamFromSequence(office.Context(), bytes);
    css::beans::PropertyValue source;
    source.Name = "InputStream";
    source.Value <<= stream;
    const auto graphic = css::graphic::GraphicProvider::create(office.Context())
                             ->queryGraphic(Sequence<css::beans::PropertyValue>(&source, 1));
    if (!graphic.is()) throw OfficeError("the picture cannot be read");
    return graphic;
}

Reference<css::datatransfer::XTransferable>
TableTransferable(const Reference<css::datatransfer::XTransferable>& cells) {
    return new HtmlOnlyTransferable(cells);
}

Reference<css::frame::XModel> LoadNewDocument(OfficeConnection& office, const char* factory,
                                              bool hidden) {
    return office.Call([desktop = office.Desktop(), factory, hidden] {
        css::beans::PropertyValue hide;
        hide.Name = "Hidden";
        hide.Value <<= hidden;
        const auto component =
            desktop->loadComponentFromURL(rtl::OUString::createFromAscii(factory), "_blank", 0,
                                          Sequence<css::beans::PropertyValue>(&hide, 1));
        Reference<css::frame::XModel> model(component, UNO_QUERY);
        if (!model.is()) throw OfficeError("cannot create a document");
        return model;
    });
}

void ShowDocumentWindow(const Reference<css::frame::XModel>& model, bool visible) {
    if (!model.is()) throw OfficeError("the document is not reached");
    const auto controller = model->getCurrentController();
    if (!controller.is()) throw OfficeError("the document is closed");
    const auto frame = controller->getFrame();
    const auto window = frame.is() ? frame->getContainerWindow() : nullptr;
    if (!window.is()) throw OfficeError("the document is closed");
    window->setVisible(visible);
    if (!visible) return;
    Reference<css::awt::XTopWindow> top(window, UNO_QUERY);
    if (top.is()) top->toFront();
}

Reference<css::frame::XDesktop2> DesktopOf(LibreOfficeSuite& suite) {
    auto* uno = dynamic_cast<UnoSuite*>(&suite);
    return uno ? uno->CurrentDesktop() : nullptr;
}

std::shared_ptr<LibreOfficeSuite> CreateLibreOfficeSuite(const LibreOfficeOptions& options) {
    return std::make_shared<UnoSuite>(options);
}

} // namespace kurvix
