// A bundle file opened by two holders: each reads it, and one closing leaves
// the other's entries readable.

#include "engine/content/bundle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

TEST(BundleTest, TwoHoldersOfOneFileShareItUntilTheLastCloses) {
  namespace fs = std::filesystem;
  fs::path file = fs::temp_directory_path() / ("bundle-shared-" + std::to_string(::getpid()));
  engine::BundleWriter w;
  w.Add("entry", "data");
  std::string error;
  ASSERT_TRUE(w.Write(file.string(), error)) << error;

  auto first = engine::Bundle::Open(file.string());
  auto second = engine::Bundle::Open(file.string());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->Read("entry"), "data");
  EXPECT_EQ(second->Read("entry"), "data");
  first.reset();
  EXPECT_EQ(second->Read("entry"), "data");
  second.reset();
  auto again = engine::Bundle::Open(file.string());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->Read("entry"), "data");
  again.reset();
  fs::remove(file);
}
