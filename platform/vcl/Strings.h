// TStrings: the framework's ordered list of strings, held by list-valued
// properties such as a combo box's Items and stored by the form streams.
#pragma once

#include "platform/vcl/Classes.h"

#include <string>
#include <vector>

namespace vcl {

// An ordered list of strings. Streams store it as `Items.Strings = ('a' 'b')`.
class TStrings : public TPersistent {
public:
    VCL_CLASSINFO()

    TStrings() = default;

    int Count() const { return static_cast<int>(FList.size()); }
    // Raises "List index out of bounds (i)" outside 0..Count-1.
    const std::string& Strings(int Index) const;
    void SetStrings(int Index, const std::string& Value);
    int Add(const std::string& S);
    void Insert(int Index, const std::string& S); // 0..Count
    void Delete(int Index);
    void Clear();
    // Case-sensitive, as a list of strings compares them; -1 when absent.
    int IndexOf(const std::string& S) const;
    const std::vector<std::string>& List() const { return FList; }
    void SetList(std::vector<std::string> Value);
    // Lines joined with '\n' / split at '\n' (a trailing line end adds none).
    std::string Text() const;
    void SetText(const std::string& Value);

    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChange;

private:
    void CheckIndex(int Index, int Limit) const;
    void Changed();
    std::vector<std::string> FList;
};

} // namespace vcl
