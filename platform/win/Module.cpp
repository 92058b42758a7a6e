// Built-in modules and the program's resources.
//
// LoadLibraryA knows one library, the common controls. Which version the
// program gets is decided once, at the first load, from the program's
// manifest, as the system loader does; DrawShadowText exists only in
// version 6.
#include <QFile>
#include <QXmlStreamReader>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win/Manifest.h"
#include "platform/win/Objects.h"
#include "platform/win/Text.h"

namespace win {
namespace detail {
namespace {

// Keeps modules, activation contexts and resources as handle objects, with the lookup maps and the
// stack of activated contexts in one shared ModuleState. A load takes its version from the
// innermost active context, or else from the program's manifest, and the flag stored on the module
// then decides what GetProcAddress finds. Contexts are created, activated, and deactivated in
// reverse order by cookie. The handle from FindResourceA serves LoadResource, SizeofResource and
// LockResource alike.
struct Module : Object {
    static constexpr Kind kKind = Kind::Module;
    Module() : Object(kKind) {}
    // Also the key in ModuleState::loaded, including the "@5" or "@6" added under an active
    // context. FreeLibrary erases the map entry by this name, so the two must match.
    std::string name; // lower case, without ".dll"
    int references = 0;
    bool commonControls6 = false;
};

struct ActCtx : Object {
    static constexpr Kind kKind = Kind::ActCtx;
    ActCtx() : Object(kKind) {}
    bool commonControls6 = false;
};

struct Resource : Object {
    static constexpr Kind kKind = Kind::Resource;
    Resource() : Object(kKind) {}
    // LockResource hands out a pointer into this buffer, so it must not be changed once the handle
    // is out.
    QByteArray data;
};

struct ModuleState {
    std::optional<std::string> manifestOverride;
    // Empty means undecided. A load whose version comes from an active context neither reads nor
    // sets it.
    std::optional<bool> commonControls6; // decided at the first load
    // Keys are "comctl32", "comctl32@5" and "comctl32@6", so both versions can be loaded side by
    // side.
    std::map<std::string, HMODULE> loaded;
    std::map<QString, HRSRC> resources;
    // Activated contexts, innermost last, with their cookies.
    std::vector<std::pair<HANDLE, UINT_PTR>> active;
    // Grows with each activation, so activating one context twice gives two different cookies.
    UINT_PTR nextCookie = 1;
};

ModuleState& State() {
    static ModuleState state;
    return state;
}

int DrawShadowTextExport(HDC hdc, LPCWSTR text, UINT count, RECT* rect, DWORD format,
                         COLORREF textColor, COLORREF shadowColor, int dx, int dy) {
    return DrawShadowTextImpl(hdc, text, count, rect, format, textColor, shadowColor, dx, dy);
}

// The lambda takes unsigned char because std::tolower is undefined for the negative values a
// signed char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// An override wins over the compiled-in manifest, and a program with no manifest counts as not
// asking for version 6.
bool DecideCommonControls6() {
    ModuleState& st = State();
    if (st.manifestOverride) return ManifestRequestsCommonControls6(*st.manifestOverride);
    QFile file(QStringLiteral(":/res/24/1"));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QByteArray xml = file.readAll();
    return ManifestRequestsCommonControls6(
        std::string_view(xml.constData(), static_cast<std::size_t>(xml.size())));
}

// "RT_*" numbers and "#123" names become decimal; other names upper case.
std::optional<QString> ResourceKey(LPCSTR id) {
    if (id == nullptr) return std::nullopt;
    // Must come before the id is read as text: an integer id is a small number in a pointer, not
    // an address.
    if (IS_INTRESOURCE(id)) return QString::number(reinterpret_cast<UINT_PTR>(id));
    const QString name = QString::fromLatin1(id);
    // A name is one path segment, never a way to another resource folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return std::nullopt;
    if (name.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const unsigned number = name.mid(1).toUInt(&ok, 10);
        // Named numbers keep to the 16-bit range of integer ids: "#24" gives "24", the same key as
        // integer id 24, while "#65536" is refused.
        if (!ok || number > 0xFFFF) return std::nullopt;
        return QString::number(number);
    }
    return name.toUpper();
}

} // namespace
} // namespace detail

using namespace detail;

bool ManifestRequestsCommonControls6(std::string_view xml) {
    QXmlStreamReader reader(QByteArray(xml.data(), static_cast<qsizetype>(xml.size())));
    // Only an assemblyIdentity inside dependency/dependentAssembly names a
    // dependency; the one at the top is the program's own identity.
    std::vector<QString> path;
    bool found = false;
    while (!reader.atEnd()) {
        const auto token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            // The path holds only the ancestors here, since an element is pushed after this test.
            // The last two entries are therefore its parent and grandparent.
            if (name == QLatin1String("assemblyIdentity") && path.size() >= 2 &&
                path[path.size() - 1] == QLatin1String("dependentAssembly") &&
                path[path.size() - 2] == QLatin1String("dependency")) {
                const auto attrs = reader.attributes();
                const QString id = attrs.value(QLatin1String("name")).toString();
                const QString version = attrs.value(QLatin1String("version")).toString();
                bool ok = false;
                const int major = version.section(QLatin1Char('.'), 0, 0).toInt(&ok);
                if (id.compare(QLatin1String("Microsoft.Windows.Common-Controls"),
                               Qt::CaseInsensitive) == 0 &&
                    ok && major == 6)
                    found = true;
            }
            path.push_back(name);
        } else if (token == QXmlStreamReader::EndElement) {
            if (!path.empty()) path.pop_back();
        }
    }
    // The text is read to its end even after a match, because an error further on must still turn
    // the answer to false.
    return found && !reader.hasError();
}

namespace testing {

void SetManifestOverride(std::optional<std::string> xml) {
    State().manifestOverride = std::move(xml);
}

// The override, the resource handles and the activated contexts are left as they are.
void ResetModules() {
    ModuleState& st = State();
    for (const auto& entry : st.loaded)
        RemoveObject(entry.second);
    st.loaded.clear();
    st.commonControls6.reset();
}

} // namespace testing

HMODULE LoadLibraryA(LPCSTR name) {
    if (name == nullptr) return nullptr;
    std::string key = Lower(name);
    // "COMCTL32.DLL" and "comctl32" both end up as "comctl32".
    if (key.size() > 4 && key.compare(key.size() - 4, 4, ".dll") == 0) key.resize(key.size() - 4);
    if (key != "comctl32") return nullptr;
    ModuleState& st = State();
    // Under an active context its manifest decides, and the module is
    // another one than the program's.
    std::optional<bool> version6;
    if (!st.active.empty()) {
        if (const ActCtx* ctx = Find<ActCtx>(st.active.back().first)) {
            version6 = ctx->commonControls6;
            key += ctx->commonControls6 ? "@6" : "@5";
        }
    }
    const auto it = st.loaded.find(key);
    if (it != st.loaded.end()) {
        // If the stored handle no longer finds a module, control falls through and the new handle
        // replaces the entry.
        if (Module* m = Find<Module>(it->second)) {
            ++m->references;
            return it->second;
        }
    }
    if (!version6) {
        if (!st.commonControls6) st.commonControls6 = DecideCommonControls6();
        version6 = st.commonControls6;
    }
    auto module = std::make_unique<Module>();
    module->name = key;
    module->references = 1;
    module->commonControls6 = *version6;
    const HMODULE handle = static_cast<HMODULE>(AddObject(std::move(module)));
    st.loaded[key] = handle;
    return handle;
}

FARPROC GetProcAddress(HMODULE handle, LPCSTR name) {
    const Module* m = Find<Module>(handle);
    if (m == nullptr || name == nullptr || IS_INTRESOURCE(name)) return nullptr;
    if (m->commonControls6 && std::strcmp(name, "DrawShadowText") == 0) {
        // The typed pointer lets the compiler check the signature before the cast discards it.
        const DRAWSHADOWTEXT routine = &DrawShadowTextExport;
        return reinterpret_cast<FARPROC>(routine);
    }
    return nullptr;
}

BOOL FreeLibrary(HMODULE handle) {
    Module* m = Find<Module>(handle);
    if (m == nullptr) return FALSE;
    if (--m->references == 0) {
        // Erased first, while the object that holds the name is still there.
        State().loaded.erase(m->name);
        RemoveObject(handle);
    }
    return TRUE;
}

HRSRC FindResourceA(HMODULE module, LPCSTR name, LPCSTR type) {
    if (module != nullptr) return nullptr; // only the program itself has resources
    const auto n = ResourceKey(name);
    const auto t = ResourceKey(type);
    if (!n || !t) return nullptr;
    // Type comes before name: type 24 with name "#1" gives ":/res/24/1", the path the manifest is
    // read from.
    const QString path = QStringLiteral(":/res/") + *t + QLatin1Char('/') + *n;
    ModuleState& st = State();
    const auto it = st.resources.find(path);
    // Repeated lookups share one object; without this each call would add another that stays
    // loaded.
    if (it != st.resources.end()) return it->second;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return nullptr;
    auto res = std::make_unique<Resource>();
    res->data = file.readAll();
    // Resources stay loaded as long as the program runs, as on Windows.
    const HRSRC handle = static_cast<HRSRC>(AddObject(std::move(res)));
    st.resources.emplace(path, handle);
    return handle;
}

// Nothing is left to load, as FindResourceA has read the data. The same handle goes back, and
// LockResource looks it up as a Resource.
HGLOBAL LoadResource(HMODULE module, HRSRC handle) {
    if (module != nullptr || Find<Resource>(handle) == nullptr) return nullptr;
    return handle;
}

// Zero means a bad handle or a non-null module, but also an empty resource.
DWORD SizeofResource(HMODULE module, HRSRC handle) {
    const Resource* res = module == nullptr ? Find<Resource>(handle) : nullptr;
    return res == nullptr ? 0 : static_cast<DWORD>(res->data.size());
}

void* LockResource(HGLOBAL handle) {
    Resource* res = Find<Resource>(handle);
    return res == nullptr ? nullptr : res->data.data();
}

HANDLE CreateActCtxA(const ACTCTXA* context) {
    // A larger cbSize is accepted. Failure is INVALID_HANDLE_VALUE, not null, so callers must test
    // for that.
    if (context == nullptr || context->cbSize < sizeof(ACTCTXA) || context->lpSource == nullptr)
        return INVALID_HANDLE_VALUE;
    QFile file(QString::fromLocal8Bit(context->lpSource));
    if (!file.open(QIODevice::ReadOnly)) return INVALID_HANDLE_VALUE;
    const QByteArray xml = file.readAll();
    auto ctx = std::make_unique<ActCtx>();
    // A malformed manifest still yields a context, one that does not select version 6.
    ctx->commonControls6 = ManifestRequestsCommonControls6(
        std::string_view(xml.constData(), static_cast<std::size_t>(xml.size())));
    return AddObject(std::move(ctx));
}

void ReleaseActCtx(HANDLE handle) {
    if (Find<ActCtx>(handle) == nullptr) return;
    ModuleState& st = State();
    for (const auto& entry : st.active)
        if (entry.first == handle) return; // still active: kept until deactivated
    RemoveObject(handle);
}

BOOL ActivateActCtx(HANDLE handle, UINT_PTR* cookie) {
    if (Find<ActCtx>(handle) == nullptr || cookie == nullptr) return FALSE;
    ModuleState& st = State();
    *cookie = st.nextCookie++;
    st.active.emplace_back(handle, *cookie);
    return TRUE;
}

BOOL DeactivateActCtx(DWORD flags, UINT_PTR cookie) {
    ModuleState& st = State();
    // Only the innermost activation can be undone: with cookies 1 and 2 active, 1 is refused until
    // 2 is gone, and a refusal leaves the stack unchanged.
    if (flags != 0 || st.active.empty() || st.active.back().second != cookie) return FALSE;
    st.active.pop_back();
    return TRUE;
}

} // namespace win
