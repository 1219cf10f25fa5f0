/*
 * Derives a bundle name from a text-asset key by lower-casing it byte by byte.
 */
#include "framework/text/text_asset_list_data.h"

#include <algorithm>
#include <cctype>

namespace CorvatApp {

std::string TextAssetListData::BundleName(std::string_view key) {
  std::string out(key);
  // Taking unsigned char matters: std::tolower is undefined for negative values other than EOF.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace CorvatApp
