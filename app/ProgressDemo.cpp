// The program's entry routine.
#include "app/ProgressDemo.h"

#include "app/Unit1.h"
#include "platform/vcl/Application.h"

int RunProgressDemo() {
    int code = 0;
    try {
        vcl::Application->Initialize();
        vcl::Application->CreateForm(Form1);
        vcl::Application->Run();
    } catch (const vcl::Exception& E) {
        vcl::Application->ShowException(E);
        code = 1;
    } catch (...) {
        try {
            throw vcl::Exception("");
        } catch (const vcl::Exception& E) {
            vcl::Application->ShowException(E);
        }
        code = 1;
    }
    // A failure that was shown is still a failure: the exit code says so.
    return code;
}
