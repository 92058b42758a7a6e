#include "platform/vcl/Application.h"
#include "platform/vcl/QtBridge.h"

#include "platform/vcl/Accessibility.h"
#include "platform/vcl/TypInfo.h"
#include "platform/win/Windows.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace vcl {

// Exceptions from any event Qt delivers (input, paint, timers, and the
// signals emitted while handling them) end up here instead of unwinding
// through Qt, and the loop goes on.
class TApplication::TEventLoop : public QApplication {
public:
    TEventLoop(int& Argc, char** Argv) : QApplication(Argc, Argv) {}
    bool notify(QObject* Receiver, QEvent* Event) override {
        try {
            return QApplication::notify(Receiver, Event);
        } catch (...) {
            HandleEventException();
            return false;
        }
    }
};

namespace {

std::string ExecutableName() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "Application";
    return exe.stem().string();
}

// Arguments for the Qt application object, which keeps references to them.
int gArgc = 1;
char gArgv0[256] = {};
char* gArgv[2] = {gArgv0, nullptr};
// The program's own arguments, when it handed them over.
int* gProgramArgc = nullptr;
char** gProgramArgv = nullptr;

} // namespace

// The application object is never freed: forms and Qt objects must not be
// torn down by static destructors after Qt has gone. Run frees the forms.
TApplication* Application = new TApplication(nullptr);

namespace {

// Exceptions from window-system events go to the application object while
// there is one.
void ShowEventException() noexcept {
    if (Application) {
        Application->HandleException();
        return;
    }
    SetEventExceptionHandler(nullptr);
    HandleEventException();
}

const bool EventExceptionsShown = (SetEventExceptionHandler(&ShowEventException), true);

} // namespace

const TClassInfo& TApplication::ClassInfo() {
    static const TClassInfo info =
        TClassInfo::Make<TApplication>("TApplication", &TComponent::ClassInfo()).Build();
    return info;
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {}

TApplication::~TApplication() {
    Destroying();
    DestroyComponents();
    FQtApp.reset();
}

void TApplication::Initialize() {
    if (!QApplication::instance()) {
        if (gProgramArgc && gProgramArgv) {
            FQtApp = std::make_unique<TEventLoop>(*gProgramArgc, gProgramArgv);
        } else {
            std::string name = ExecutableName();
            name.copy(gArgv0, sizeof gArgv0 - 1);
            FQtApp = std::make_unique<TEventLoop>(gArgc, gArgv);
        }
    }
    InstallAccessibility();
    LoadIcon();
}

void TApplication::SetArguments(int& Argc, char** Argv) {
    gProgramArgc = &Argc;
    gProgramArgv = Argv;
}

void TApplication::LoadIcon() {
    FHasIcon = false;
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    win::HRSRC res = win::FindResourceA(nullptr, "MAINICON", win::RT_GROUP_ICON);
    if (!res) return;
    const void* data = win::LockResource(win::LoadResource(nullptr, res));
    const win::DWORD size = win::SizeofResource(nullptr, res);
    if (!data || size == 0 || size > 0x7FFFFFFF) return;
    QPixmap pixmap;
    if (!pixmap.loadFromData(static_cast<const uchar*>(data), static_cast<uint>(size), "ICO"))
        return;
    QApplication::setWindowIcon(QIcon(pixmap));
    FHasIcon = true;
}

void TApplication::FormCreated(TComponent* Form) {
    if (FMainForm) return;
    if (auto* f = dynamic_cast<TForm*>(Form)) FMainForm = f;
}

void TApplication::FormClosed(TForm* Form) {
    if (Form && Form == FMainForm) Terminate();
}

void TApplication::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FMainForm) {
        FMainForm = nullptr;
        if (FRunning) Terminate();
    }
}

void TApplication::Run() {
    if (!FMainForm) return;
    if (!QApplication::instance()) Initialize();
    FTerminated = false;
    FRunning = true;
    try {
        FMainForm->Show();
        // Terminate may come from the form's own start-up.
        if (!FTerminated && FMainForm) QApplication::exec();
    } catch (...) {
        FRunning = false;
        throw;
    }
    FRunning = false;
    // The loop is over: the forms go with their controls, while Qt is
    // still there to take their windows.
    DestroyComponents();
    FMainForm = nullptr;
}

void TApplication::Terminate() {
    FTerminated = true;
    // exit, not quit: Qt's quit first asks every top-level window to close
    // and gives up if one of them stays open, so a window the framework does
    // not know could keep the loop going after the main form has closed. Run
    // frees the forms once the loop is over.
    if (QCoreApplication::instance()) QCoreApplication::exit(0);
}

std::string TApplication::Title() const {
    return FTitle.empty() ? ExecutableName() : FTitle;
}

bool TApplication::HasDisplay() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        const QString platform = QGuiApplication::platformName();
        return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
    }
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

void TApplication::ShowException(const Exception& E) {
    const std::string title = Title();
    // A box needs a display and a widget application to put it on.
    if (!HasDisplay() || !qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::cerr << title << ": " << E.Message() << std::endl;
        return;
    }
    QWidget* parent = FMainForm && FMainForm->HandleAllocated() ? QtWidget(FMainForm) : nullptr;
    QMessageBox::critical(parent, QString::fromStdString(title),
                          QString::fromStdString(E.Message()));
}

void TApplication::HandleException() noexcept {
    try {
        throw;
    } catch (const Exception& e) {
        try {
            ShowException(e);
        } catch (...) {
        }
    } catch (const std::exception& e) {
        try {
            ShowException(Exception(e.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            ShowException(Exception(""));
        } catch (...) {
        }
    }
}

} // namespace vcl
