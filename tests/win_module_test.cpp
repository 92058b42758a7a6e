// Built-in modules, the manifest decision for the common controls, and the
// program's resources.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/win/Manifest.h"
#include "platform/win/Windows.h"

using namespace win;

namespace {

// Exercises the layer's module loader, manifest reader, resource lookup and activation contexts
// through their Win32-style calls. The version tests put a program manifest in force with
// SetManifestOverride, drop earlier module state with ResetModules, load comctl32.dll and ask for
// DrawShadowText: a non-null routine means version 6 was chosen. That order matters, because the
// choice is made at the first load and then kept. Override and module state outlive a single test,
// so tests that depend on them set them again at their start. The activation context tests lay a
// second manifest, read from a temporary file, over the program's.
const char* const kV6 =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>"
    "<assembly xmlns='urn:schemas-microsoft-com:asm.v1' manifestVersion='1.0'>"
    "<assemblyIdentity type='win32' name='Demo' version='1.0.0.0'/>"
    "<dependency><dependentAssembly>"
    "<assemblyIdentity type='win32' name='Microsoft.Windows.Common-Controls' version='6.0.0.0'"
    " processorArchitecture='*' publicKeyToken='6595b64144ccf1df' language='*'/>"
    "</dependentAssembly></dependency></assembly>";

// Puts one identity inside the nesting that makes it a dependency. The attributes are pasted in as
// they stand, so they must already be well-formed and quoted: "name='X'" becomes <assemblyIdentity
// name='X'/>.
std::string WithIdentity(const std::string& attrs) {
    return "<assembly xmlns='urn:schemas-microsoft-com:asm.v1'><dependency><dependentAssembly>"
           "<assemblyIdentity " +
           attrs + "/></dependentAssembly></dependency></assembly>";
}

// Gives the routine found under a given program manifest, or null if the chosen version lacks it;
// nullopt takes the override away. The module reference is left held, which the next ResetModules
// clears.
FARPROC ShadowWith(std::optional<std::string> manifest) {
    win::testing::SetManifestOverride(std::move(manifest));
    // Must follow the override and precede the load; otherwise a decision from an earlier load
    // would still answer.
    win::testing::ResetModules();
    return GetProcAddress(LoadLibraryA("comctl32.dll"), "DrawShadowText");
}

} // namespace

// The major version has to be exactly 6: 6.10 passes, while 60 fails although its text also begins
// with 6. The identity must also stand inside a dependency.
TEST(Manifest, RecognisesOnlyAVersionSixDependency) {
    struct Case {
        const char* what;
        std::string xml;
        bool v6;
    };
    // The malformed case loses 12 characters, the 11 of </assembly> and the > before them. The
    // version 6 identity is still whole, yet a document that doesn't parse to its end asks for
    // nothing.
    const Case cases[] = {
        {"version 6 dependency", kV6, true},
        {"name in other case",
         WithIdentity("name='microsoft.windows.common-controls' version='6.0.0.0'"), true},
        {"version 6.10",
         WithIdentity("name='Microsoft.Windows.Common-Controls' version='6.10.0.0'"), true},
        {"version 5.82",
         WithIdentity("name='Microsoft.Windows.Common-Controls' version='5.82.0.0'"), false},
        {"version 60", WithIdentity("name='Microsoft.Windows.Common-Controls' version='60.0.0.0'"),
         false},
        {"no version", WithIdentity("name='Microsoft.Windows.Common-Controls'"), false},
        {"other assembly", WithIdentity("name='Microsoft.Windows.GdiPlus' version='6.0.0.0'"),
         false},
        {"own identity only",
         "<assembly><assemblyIdentity name='Microsoft.Windows.Common-Controls' "
         "version='6.0.0.0'/></assembly>",
         false},
        {"malformed after the dependency", std::string(kV6).substr(0, std::strlen(kV6) - 12),
         false},
        {"not XML", "Microsoft.Windows.Common-Controls 6.0.0.0", false},
        {"empty", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ManifestRequestsCommonControls6(c.xml), c.v6) << c.what;
}

TEST(Modules, DrawShadowTextOnlyUnderAVersionSixManifest) {
    EXPECT_NE(ShadowWith(kV6), nullptr);
    EXPECT_EQ(
        ShadowWith(WithIdentity("name='Microsoft.Windows.Common-Controls' version='5.82.0.0'")),
        nullptr);
    // A manifest that can't be parsed gives the older version, just as one without the dependency
    // does.
    EXPECT_EQ(ShadowWith("<broken"), nullptr);
    // Version 6 again after two refusals, so a negative decision is dropped by the reset as well.
    EXPECT_NE(ShadowWith(kV6), nullptr);
    // The compiled-in manifest of this test asks for version 6.
    EXPECT_NE(ShadowWith(std::nullopt), nullptr);
}

// A non-null module handle doesn't prove that the routine exists, so callers have to check the
// result of GetProcAddress as well.
TEST(Modules, TheOlderModuleStillLoads) {
    // Well-formed, but without any dependency.
    win::testing::SetManifestOverride("<assembly/>");
    win::testing::ResetModules();
    HMODULE m = LoadLibraryA("comctl32.dll");
    EXPECT_NE(m, nullptr);
    EXPECT_EQ(GetProcAddress(m, "DrawShadowText"), nullptr);
    EXPECT_EQ(FreeLibrary(m), TRUE);
}

TEST(Modules, VersionIsDecidedOnceAtTheFirstLoad) {
    win::testing::SetManifestOverride(kV6);
    win::testing::ResetModules();
    HMODULE first = LoadLibraryA("comctl32.dll");
    win::testing::SetManifestOverride("<assembly/>"); // too late: already decided
    // Releases the sole reference, so the second load below starts with the module unloaded and
    // still gets the version decided under kV6.
    FreeLibrary(first);
    HMODULE again = LoadLibraryA("comctl32.dll");
    EXPECT_NE(GetProcAddress(again, "DrawShadowText"), nullptr);
    FreeLibrary(again);
}

TEST(Modules, NamesAreMatchedWithoutCaseAndExtension) {
    win::testing::SetManifestOverride(kV6);
    win::testing::ResetModules();
    // The first of the four loads that are released one by one at the end.
    HMODULE a = LoadLibraryA("comctl32.dll");
    ASSERT_NE(a, nullptr);
    // Each successful load returns the same handle and adds a reference, so these three bring the
    // count to four.
    for (const char* name : {"COMCTL32.DLL", "Comctl32", "comctl32"})
        EXPECT_EQ(LoadLibraryA(name), a) << name;
    // One .dll ending is optional, but a second one, another extension, a directory or a shortened
    // name makes it a different module.
    for (const char* name :
         {"user33.dll", "", "comctl32.dll.dll", "comctl", "comctl32.exe", "c:\\comctl32.dll"})
        EXPECT_EQ(LoadLibraryA(name), nullptr) << name;
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);
    // Four loads of the module so far: it stays until the fourth release.
    for (int i = 0; i < 3; ++i) {
        // With references still held, a release leaves the handle usable.
        EXPECT_EQ(FreeLibrary(a), TRUE);
        EXPECT_NE(GetProcAddress(a, "DrawShadowText"), nullptr);
    }
    EXPECT_EQ(FreeLibrary(a), TRUE);
    // After the last release the old handle value finds nothing, and one more release is refused
    // instead of taking the count below zero.
    EXPECT_EQ(GetProcAddress(a, "DrawShadowText"), nullptr);
    EXPECT_EQ(FreeLibrary(a), FALSE);
}

TEST(Modules, UnknownRoutinesAndHandles) {
    win::testing::SetManifestOverride(kV6);
    win::testing::ResetModules();
    HMODULE m = LoadLibraryA("comctl32.dll");
    EXPECT_EQ(GetProcAddress(m, "DrawShadowTextW"), nullptr);
    EXPECT_EQ(GetProcAddress(m, "drawshadowtext"), nullptr); // export names are exact
    EXPECT_EQ(GetProcAddress(m, nullptr), nullptr);
    // An ordinal is a small integer in place of a pointer, so it has to be recognised before the
    // name is read as a string.
    EXPECT_EQ(GetProcAddress(m, MAKEINTRESOURCEA(1)), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "DrawShadowText"), nullptr);
    int local = 0;
    // An address that was never given out as a handle must be refused without being taken for a
    // module.
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(&local), "DrawShadowText"), nullptr);
    HBRUSH brush = CreateSolidBrush(0);
    // A live handle, but of another kind: being known is not enough, it has to be a module.
    EXPECT_EQ(GetProcAddress(reinterpret_cast<HMODULE>(brush), "DrawShadowText"), nullptr);
    EXPECT_EQ(FreeLibrary(reinterpret_cast<HMODULE>(brush)), FALSE);
    DeleteObject(brush);
    FreeLibrary(m);
}

TEST(Resources, FoundByTypeAndNameInTheProgram) {
    struct Case {
        const char* what;
        LPCSTR name;
        LPCSTR type;
        std::string content;
    };
    // An empty content marks the manifest, whose text is not compared but must itself ask for
    // version 6. "#1" is the string form of id 1.
    const Case cases[] = {
        {"manifest by id", MAKEINTRESOURCEA(1), RT_MANIFEST, ""},
        {"manifest by #id", "#1", RT_MANIFEST, ""},
        {"form by name", "TFORM1", RT_RCDATA, "object Form1: TForm1\nend\n"},
        {"form by lower-case name", "tform1", RT_RCDATA, "object Form1: TForm1\nend\n"},
        {"icon group", "MAINICON", RT_GROUP_ICON, "icon-bytes"},
    };
    for (const Case& c : cases) {
        HRSRC res = FindResourceA(nullptr, c.name, c.type);
        ASSERT_NE(res, nullptr) << c.what;
        HGLOBAL mem = LoadResource(nullptr, res);
        ASSERT_NE(mem, nullptr) << c.what;
        const void* data = LockResource(mem);
        ASSERT_NE(data, nullptr) << c.what;
        // The length comes from SizeofResource, so the text doesn't depend on a terminator after
        // the data.
        const std::string text(static_cast<const char*>(data), SizeofResource(nullptr, res));
        if (!c.content.empty())
            EXPECT_EQ(text, c.content) << c.what;
        else
            EXPECT_TRUE(ManifestRequestsCommonControls6(text)) << c.what;
    }
    // Finding it twice gives the same data.
    EXPECT_EQ(LockResource(LoadResource(nullptr, FindResourceA(nullptr, "TFORM1", RT_RCDATA))),
              LockResource(LoadResource(nullptr, FindResourceA(nullptr, "tform1", RT_RCDATA))));
}

TEST(Resources, MissingOrForeignAreNull) {
    // No override is needed here, as the module loads under either version and serves just as a
    // handle that isn't the program's.
    win::testing::ResetModules();
    HMODULE m = LoadLibraryA("comctl32.dll");
    EXPECT_EQ(FindResourceA(m, "TFORM1", RT_RCDATA), nullptr); // only the program has resources
    EXPECT_EQ(FindResourceA(nullptr, "TFORM2", RT_RCDATA), nullptr);
    // The name exists, but under RT_RCDATA; type and name must match together.
    EXPECT_EQ(FindResourceA(nullptr, "TFORM1", RT_MANIFEST), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(2), RT_MANIFEST), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, nullptr, RT_RCDATA), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "TFORM1", nullptr), nullptr);
    // After # a number is required.
    EXPECT_EQ(FindResourceA(nullptr, "#x", RT_RCDATA), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "", RT_RCDATA), nullptr);
    // RT_RCDATA is type 10, so if names were joined into a path, this one would lead back to the
    // existing form.
    EXPECT_EQ(FindResourceA(nullptr, "../10/TFORM1", RT_RCDATA), nullptr);
    HBRUSH brush = CreateSolidBrush(0);
    EXPECT_EQ(LoadResource(nullptr, reinterpret_cast<HRSRC>(brush)), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, reinterpret_cast<HRSRC>(brush)), 0u);
    EXPECT_EQ(LockResource(brush), nullptr);
    EXPECT_EQ(LockResource(nullptr), nullptr);
    DeleteObject(brush);
    FreeLibrary(m);
}

namespace {

// A manifest file a library would bring, written for the test.
class ManifestFile {
public:
    // The temporary stream is closed at the end of its statement, so the file is complete before a
    // context reads it. Files alive at the same time need different names.
    explicit ManifestFile(const std::string& Xml, const char* Name) {
        FPath = (std::filesystem::temp_directory_path() / Name).string();
        std::ofstream(FPath) << Xml;
    }
    ~ManifestFile() { std::filesystem::remove(FPath); }
    // Valid while this object lives.
    const char* Path() const { return FPath.c_str(); }

private:
    std::string FPath;
};

// Asks for a context with no flags set. Failure shows as INVALID_HANDLE_VALUE, not null, and a
// context that was made is the caller's to release.
HANDLE Context(const char* Path) {
    const ACTCTXA request{sizeof(ACTCTXA), 0, Path};
    return CreateActCtxA(&request);
}

// Unlike ShadowWith it resets nothing, so it reports the decision in force at this moment.
FARPROC ShadowNow() {
    return GetProcAddress(LoadLibraryA("comctl32.dll"), "DrawShadowText");
}

} // namespace

TEST(ActivationContexts, TheActiveManifestDecidesOverTheProgramsForAsLongAsItIsActive) {
    const ManifestFile v6(kV6, "pd_actctx_v6.manifest");
    const ManifestFile v5(
        WithIdentity("name='Microsoft.Windows.Common-Controls' version='5.82.0.0'"),
        "pd_actctx_v5.manifest");
    struct Case {
        const char* What;
        const char* Program; // the program's manifest
        const char* Library; // the active context's
        bool Shadow;
    };
    // Kept in a named string because the table holds a bare pointer to its characters.
    const std::string v5Xml =
        WithIdentity("name='Microsoft.Windows.Common-Controls' version='5.82.0.0'");
    const Case cases[] = {
        {"no program manifest, library asks 6", "<assembly/>", v6.Path(), true},
        {"program asks 5, library asks 6", v5Xml.c_str(), v6.Path(), true},
        {"program asks 6, library asks 5", kV6, v5.Path(), false},
        {"both ask 6", kV6, v6.Path(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        win::testing::SetManifestOverride(std::string(c.Program));
        win::testing::ResetModules();
        // This load also fixes the program's own decision before a context is active. In the third
        // case it is true, turns false under the library's version 5, and must be true again
        // afterwards.
        const bool programShadow = ShadowNow() != nullptr;
        HANDLE ctx = Context(c.Library);
        ASSERT_NE(ctx, INVALID_HANDLE_VALUE);
        UINT_PTR cookie = 0;
        ASSERT_EQ(ActivateActCtx(ctx, &cookie), TRUE);
        EXPECT_EQ(ShadowNow() != nullptr, c.Shadow);
        EXPECT_EQ(DeactivateActCtx(0, cookie), TRUE);
        // Afterwards the program's own decision again.
        EXPECT_EQ(ShadowNow() != nullptr, programShadow);
        ReleaseActCtx(ctx);
    }
}

TEST(ActivationContexts, NestedActivationsEndInnermostFirstAndBadRequestsAreRefused) {
    const ManifestFile v6(kV6, "pd_actctx_nest6.manifest");
    const ManifestFile v5("<assembly/>", "pd_actctx_nest5.manifest");
    win::testing::SetManifestOverride("<assembly/>");
    win::testing::ResetModules();
    // The outer context asks for version 6 and the inner one for nothing, so each level gives a
    // different answer.
    HANDLE outer = Context(v6.Path()), inner = Context(v5.Path());
    UINT_PTR a = 0, b = 0;
    ASSERT_EQ(ActivateActCtx(outer, &a), TRUE);
    ASSERT_EQ(ActivateActCtx(inner, &b), TRUE);
    EXPECT_EQ(ShadowNow(), nullptr) << "the innermost context decides";
    // The refused call must leave both activations in place, which the next two steps rely on.
    EXPECT_EQ(DeactivateActCtx(0, a), FALSE) << "not the innermost";
    EXPECT_EQ(DeactivateActCtx(0, b), TRUE);
    EXPECT_NE(ShadowNow(), nullptr);
    EXPECT_EQ(DeactivateActCtx(0, a), TRUE);
    EXPECT_EQ(DeactivateActCtx(0, a), FALSE) << "nothing left to end";
    // With both ended, the program's manifest without a dependency decides again.
    EXPECT_EQ(ShadowNow(), nullptr);
    ReleaseActCtx(outer);
    ReleaseActCtx(inner);
    EXPECT_EQ(ActivateActCtx(outer, &a), FALSE) << "released";

    const ACTCTXA missing{sizeof(ACTCTXA), 0, "/nonexistent/pd.manifest"};
    EXPECT_EQ(CreateActCtxA(&missing), INVALID_HANDLE_VALUE);
    // The path is good, so the zero size field alone is the reason for the refusal.
    const ACTCTXA shortRecord{0, 0, v6.Path()};
    EXPECT_EQ(CreateActCtxA(&shortRecord), INVALID_HANDLE_VALUE);
    EXPECT_EQ(CreateActCtxA(nullptr), INVALID_HANDLE_VALUE);
    EXPECT_EQ(ActivateActCtx(nullptr, &a), FALSE);
}
