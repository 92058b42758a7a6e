// The classes known by name to FindClass and the stream reader, and the
// palette's pages.
#include "platform/vcl/ClassRegistry.h"
#include "platform/vcl/Classes.h"
#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace vcl {

namespace {

// Folds case one byte at a time; the cast keeps a negative char out of tolower, where it would be
// undefined behaviour.
std::string Lower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return r;
}

// Holds pointers only, so a registered info has to outlive its use here. Class names ignore case,
// but palette pages match exactly. The pages vector keeps first-registration order, which the
// sorted map would lose.
struct Registry {
    std::map<std::string, const TClassInfo*> classes; // lower-case name
    std::vector<std::string> pages;
    std::map<std::string, std::vector<const TClassInfo*>> palette;
};

// A local static is built on the first call, so registrations that run before main find it ready
// whatever order the source files initialise in.
Registry& TheRegistry() {
    static Registry r;
    return r;
}

} // namespace

void RegisterClass(const TClassInfo& Info) {
    auto& r = TheRegistry();
    auto key = Lower(Info.Name());
    auto it = r.classes.find(key);
    if (it != r.classes.end()) {
        // Sameness is judged by address: a second info named TFOO beside TFoo shares the key
        // "tfoo" and raises.
        if (it->second == &Info) return;
        throw Exception("A class named " + Info.Name() + " already exists");
    }
    r.classes.emplace(key, &Info);
}

void RegisterClasses(std::initializer_list<const TClassInfo*> Infos) {
    for (const TClassInfo* i : Infos)
        if (i) RegisterClass(*i);
}

const TClassInfo* GetClass(const std::string& Name) {
    auto& r = TheRegistry();
    auto it = r.classes.find(Lower(Name));
    return it == r.classes.end() ? nullptr : it->second;
}

const TClassInfo& FindClass(const std::string& Name) {
    const TClassInfo* info = GetClass(Name);
    if (!info) throw Exception("Class " + Name + " not found");
    return *info;
}

void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Infos) {
    auto& r = TheRegistry();
    if (std::find(r.pages.begin(), r.pages.end(), Page) == r.pages.end()) r.pages.push_back(Page);
    auto& list = r.palette[Page];
    for (const TClassInfo* i : Infos) {
        if (!i) continue;
        // May raise on a name clash; the page and the classes handled before it then stay
        // registered.
        RegisterClass(*i);
        if (std::find(list.begin(), list.end(), i) == list.end()) list.push_back(i);
    }
}

std::vector<const TClassInfo*> PaletteClasses(const std::string& Page) {
    auto& r = TheRegistry();
    // Uses find because operator[] would create an entry for an unknown page.
    auto it = r.palette.find(Page);
    return it == r.palette.end() ? std::vector<const TClassInfo*>{} : it->second;
}

std::vector<std::string> PalettePages() {
    return TheRegistry().pages;
}

namespace {
// Streams create components by name from the start.
const TClassRegistration Registered{&TComponent::ClassInfo()};
} // namespace

} // namespace vcl
