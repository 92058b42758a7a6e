// The class registry: classes that streams create by name, and the
// palette's pages.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace vcl {

class TClassInfo;

// Registers a class so that FindClass and the stream reader can create it by
// name. Registering the same info twice is harmless; a different class under
// a name already taken raises.
void RegisterClass(const TClassInfo& Info);
void RegisterClasses(std::initializer_list<const TClassInfo*> Infos);

// Each unit keeps one of these at namespace scope in its own source file, so
// its classes are known by name before main runs.
struct TClassRegistration {
    TClassRegistration(std::initializer_list<const TClassInfo*> Infos) { RegisterClasses(Infos); }
};
// Null when no class of that name is registered (case-insensitive).
const TClassInfo* GetClass(const std::string& Name);
// Like GetClass but raises "Class X not found".
const TClassInfo& FindClass(const std::string& Name);

// Puts the classes on the named palette page (and registers them).
void RegisterComponents(const std::string& Page, std::initializer_list<const TClassInfo*> Infos);
std::vector<const TClassInfo*> PaletteClasses(const std::string& Page);
std::vector<std::string> PalettePages();

} // namespace vcl
