#pragma once
// A file's bytes as text, and counting in outputs.
#include <string>

namespace test_support {

// The whole file as it stands; empty when it cannot be read.
std::string Slurp(const std::string& path);

// How often part occurs in text, overlapping occurrences included.
int Count(const std::string& text, const std::string& part);

}  // namespace test_support
