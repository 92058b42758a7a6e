// Fuzzes form text read into live components: whatever the reader accepts is
// painted, stored, read into a fresh form and stored again; the two stores
// must be the same text. Errors the framework raises (a malformed stream, a
// paint buffer it cannot make) are answers, not findings.
#include "controls/KestroAniProgress.h"
#include "controls/KestroProgress.h"
#include "platform/vcl/FormReader.h"
#include "platform/vcl/FormWriter.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"

#include <QApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::unique_ptr<vcl::TForm> Read(std::string_view Text) {
    auto form = std::make_unique<vcl::TForm>(nullptr);
    vcl::ReadComponentText(form.get(), Text);
    return form;
}

void Paint(vcl::TForm& Form) {
    vcl::TBitmap target;
    target.SetPixelFormat(vcl::pf32bit);
    target.SetSize(160, 120);
    try {
        Form.PaintTo(target.Canvas()->Handle(), 0, 0);
    } catch (const vcl::Exception&) {
        // A control too large for a paint buffer says so; nothing to check.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QApplication app(*argc, *argv);
    // The two bars' classes are known to the reader as in the demo.
    (void)TKestroProgress::ClassInfo();
    (void)TKestroAniProgress::ClassInfo();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<vcl::TForm> first;
    try {
        first = Read(text);
    } catch (const vcl::Exception&) {
        return 0;
    }
    Paint(*first);
    std::string stored;
    try {
        stored = vcl::WriteComponentText(first.get());
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "cannot store what was read: %s\n", e.Message().c_str());
        std::abort();
    }
    std::string again;
    try {
        auto second = Read(stored);
        Paint(*second);
        again = vcl::WriteComponentText(second.get());
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "cannot read back what was stored: %s\n%s\n", e.Message().c_str(),
                     stored.c_str());
        std::abort();
    }
    if (again != stored) {
        std::fprintf(stderr, "the store changed after a read:\n--- first\n%s\n--- second\n%s\n",
                     stored.c_str(), again.c_str());
        std::abort();
    }
    return 0;
}
