/*
 * Keeps an ordered list of strings and reports changes to it through OnChange. Access by index
 * goes through one bounds check, and the methods that modify the list end in Changed, after the
 * list has its new content, so a handler reads the finished result. Whole-list replacements, from
 * SetText or Assign, go through SetList and so notify once, not once per line.
 */
#include "platform/vcl/Strings.h"

#include "platform/vcl/SysUtils.h"
#include "platform/vcl/TypInfo.h"

#include <algorithm>

namespace vcl {

// ---- TStrings -------------------------------------------------------------

const TClassInfo& TStrings::ClassInfo() {
    // The lines are streamed as the list `Strings` by the form reader and
    // writer, not as a published property.
    static const TClassInfo info =
        TClassInfo::Make<TStrings>("TStrings", &TPersistent::ClassInfo()).Build();
    return info;
}

// Limit is exclusive. Most callers pass Count(), but Insert passes Count() + 1 so that an index
// equal to Count() appends.
void TStrings::CheckIndex(int Index, int Limit) const {
    if (Index < 0 || Index >= Limit)
        throw Exception("List index out of bounds (" + std::to_string(Index) + ")");
}

const std::string& TStrings::Strings(int Index) const {
    CheckIndex(Index, Count());
    return FList[static_cast<std::size_t>(Index)];
}

void TStrings::SetStrings(int Index, const std::string& Value) {
    CheckIndex(Index, Count());
    FList[static_cast<std::size_t>(Index)] = Value;
    Changed();
}

int TStrings::Add(const std::string& S) {
    FList.push_back(S);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int Index, const std::string& S) {
    CheckIndex(Index, Count() + 1);
    FList.insert(FList.begin() + Index, S);
    Changed();
}

void TStrings::Delete(int Index) {
    CheckIndex(Index, Count());
    FList.erase(FList.begin() + Index);
    Changed();
}

void TStrings::Clear() {
    // Clearing an empty list changes nothing and so raises no OnChange; SetList notifies even when
    // the new list equals the old.
    if (FList.empty()) return;
    FList.clear();
    Changed();
}

int TStrings::IndexOf(const std::string& S) const {
    auto it = std::find(FList.begin(), FList.end(), S);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

void TStrings::SetList(std::vector<std::string> Value) {
    FList = std::move(Value);
    Changed();
}

std::string TStrings::Text() const {
    std::string r;
    for (std::size_t i = 0; i < FList.size(); ++i) {
        if (i) r += '\n';
        r += FList[i];
    }
    return r;
}

void TStrings::SetText(const std::string& Value) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < Value.size()) {
        std::size_t nl = Value.find('\n', start);
        if (nl == std::string::npos) nl = Value.size();
        std::string line = Value.substr(start, nl - start);
        // Drops the carriage return of a CR LF line end. The text "a\r\n\nb\n" gives "a", "" and
        // "b": the empty middle line is kept, and after the last '\n' start equals the size, which
        // ends the loop.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = nl + 1;
    }
    SetList(std::move(lines));
}

void TStrings::Assign(TPersistent* Source) {
    if (auto* s = dynamic_cast<TStrings*>(Source)) {
        // Assigning a list to itself is a no-op without notification. Only the strings are taken
        // over; OnChange stays this list's own.
        if (s != this) SetList(s->FList);
        return;
    }
    TPersistent::Assign(Source);
}

void TStrings::Changed() {
    if (OnChange) OnChange(this);
}

} // namespace vcl
