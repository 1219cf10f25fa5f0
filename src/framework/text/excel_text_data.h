#pragma once
// Where the authoring side keeps the text spreadsheets and writes the text
// tables made from them. The running game never reads it; it is described so
// that the content that names it is checked like any other.

#include <string>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp {

class ExcelTextData : public engine::DataAsset {
 public:
  std::string textImportDirectory = "Assets/CorvatApp/Texts/Excel";
  std::string textoutputDirectory = "Assets/CorvatApp/Texts/Data";
  std::vector<std::string> excelTextFiles;

  static void Describe(engine::Describer<ExcelTextData>& d) {
    d.Field("textImportDirectory", &ExcelTextData::textImportDirectory);
    d.Field("textoutputDirectory", &ExcelTextData::textoutputDirectory);
    d.Field("excelTextFiles", &ExcelTextData::excelTextFiles);
  }
};

}  // namespace CorvatApp
