// TApplication: the program's application object, reached through the global
// `Application`. It owns the forms made with CreateForm, runs the event loop
// while the main form is open, and shows errors that reach it.
#pragma once

#include "platform/vcl/Events.h"
#include "platform/vcl/Forms.h"

#include <memory>
#include <new>
#include <string>
#include <type_traits>

namespace vcl {

class TApplication : public TComponent, public TFormOwner {
public:
    VCL_CLASSINFO()

    explicit TApplication(TComponent* AOwner);
    // Frees the forms first, then the Qt application object if it made one.
    ~TApplication() override;

    // Makes the Qt application object when there is none yet, and sets the
    // program icon from the resource "MAINICON".
    void Initialize();
    // The program's arguments, for the Qt application object that Initialize
    // makes: Qt takes its own options (-platform, -style, ...) from them. Both
    // must outlive the application object, as main's do.
    void SetArguments(int& Argc, char** Argv);

    // Creates a form owned by the application. Reference holds the new
    // object's address while its constructor runs, as handlers reached from
    // the constructor may use it; a failing constructor resets Reference to
    // null and the exception passes on. The first form becomes MainForm.
    template <typename T> void CreateForm(T*& Reference) {
        static_assert(std::is_base_of_v<TComponent, T>, "CreateForm makes components");
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "over-aligned form class");
        void* memory = ::operator new(sizeof(T));
        Reference = static_cast<T*>(memory);
        T* instance = nullptr;
        try {
            instance = new (memory) T(this);
        } catch (...) {
            Reference = nullptr;
            ::operator delete(memory);
            throw;
        }
        Reference = instance;
        FormCreated(instance);
    }

    // Shows the main form and runs the event loop until it closes (or
    // Terminate). Exceptions from event handlers are shown (ShowException)
    // and the loop goes on. Without a main form it returns at once.
    void Run();
    // Ends Run after the current event.
    void Terminate();
    bool Terminated() const { return FTerminated; }

    // An error box titled Title with the message; without a display (the
    // offscreen platform, or no DISPLAY / WAYLAND_DISPLAY) the message goes
    // to standard error as "Title: message".
    void ShowException(const Exception& E);
    // Shows the exception being handled (call from a catch block).
    void HandleException() noexcept;

    TForm* MainForm() const { return FMainForm; }
    // Default: the executable's file name without directory and extension.
    std::string Title() const;
    void SetTitle(const std::string& Value) { FTitle = Value; }
    // Whether the program icon was found and set.
    bool HasIcon() const { return FHasIcon; }
    // Whether error boxes can be shown (a display is there).
    static bool HasDisplay();

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;
    // Closing the main form ends the event loop.
    void FormClosed(TForm* Form) override;

private:
    void FormCreated(TComponent* Form);
    void LoadIcon();

    TForm* FMainForm = nullptr;
    std::string FTitle;
    bool FTerminated = false;
    bool FHasIcon = false;
    bool FRunning = false;
    class TEventLoop; // the native application object
    std::unique_ptr<TEventLoop> FQtApp;
};

// The application object; it lives for the whole program.
extern TApplication* Application;

} // namespace vcl
