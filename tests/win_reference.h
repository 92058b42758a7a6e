// The reference tables in tests/data/reference: what the platform's own
// calls returned, read as lists of cases.
#pragma once

#include "tests/support/SourceRoot.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace wintest {

inline std::string ReferencePath(const std::string& name) {
    return (testsupport::SourceRoot() / "tests" / "data" / "reference" / name).string();
}

// The rows of a tab-separated table, without its comment lines and its
// header line, each split into its fields.
inline std::vector<std::vector<std::string>> ReadTable(const std::string& name) {
    std::ifstream in(ReferencePath(name));
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        std::vector<std::string> fields;
        std::istringstream fs(line);
        std::string f;
        while (std::getline(fs, f, '\t'))
            fields.push_back(f);
        rows.push_back(fields);
    }
    return rows;
}

inline std::vector<int> SplitInts(const std::string& text, char sep = ',') {
    std::vector<int> v;
    std::istringstream s(text);
    std::string f;
    while (std::getline(s, f, sep))
        v.push_back(std::stoi(f));
    return v;
}

} // namespace wintest
