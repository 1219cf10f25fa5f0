#pragma once
// Where the build wrote the compiled content. Only content_dir.cpp is told the
// build's folder, so that no other test's compile line depends on where the
// tree was checked out and a fresh checkout reuses the compiler cache.

#include <string>

namespace testing_support {

std::string ContentDir();

}  // namespace testing_support
