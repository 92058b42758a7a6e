// Fuzzes the form text reader; whatever it accepts must survive a write and a
// second read unchanged.
#include "platform/vcl/FormText.h"
#include "platform/vcl/SysUtils.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// Feeds raw bytes to the reader and stops early when it refuses them with vcl::Exception, which is
// an expected outcome. An accepted tree goes through WriteText and ReadText; a refusal by either,
// or an unequal tree, ends in abort, which the fuzzer reports as a crash. Exceptions of other
// types escape and are reported too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vcl::dfm;
    Object tree;
    try {
        tree = ReadText(std::string_view(reinterpret_cast<const char*>(data), size));
    } catch (const vcl::Exception&) {
        return 0;
    }
    std::string text;
    try {
        text = WriteText(tree);
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "writer refused a tree the reader built: %s\n", e.Message().c_str());
        std::abort();
    }
    try {
        if (!(ReadText(text) == tree)) {
            std::fprintf(stderr, "tree changed after a write and a read:\n%s\n", text.c_str());
            std::abort();
        }
    } catch (const vcl::Exception& e) {
        std::fprintf(stderr, "cannot read what the writer wrote: %s\n%s\n", e.Message().c_str(),
                     text.c_str());
        std::abort();
    }
    return 0;
}
