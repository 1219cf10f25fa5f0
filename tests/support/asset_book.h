#pragma once
// Owns the data assets a test makes in code, at stable addresses, for as long
// as the book lives; books of items, kinds and orders build on it.

#include <deque>
#include <memory>

#include "engine/content/data_asset.h"

namespace testing_support {

class AssetBook {
 protected:
  template <class T>
  T& Make() {
    auto p = std::make_unique<T>();
    T& ref = *p;
    owned_.push_back(std::move(p));
    return ref;
  }

 private:
  std::deque<std::unique_ptr<engine::DataAsset>> owned_;
};

}  // namespace testing_support
