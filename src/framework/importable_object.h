#pragma once
// Data lists whose rows carry an import name, for tables kept in spreadsheets
// and brought into data assets; rows are looked up by that name.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/data_asset.h"
#include "engine/content/describe.h"

namespace CorvatApp {

// Markers that tell an editor how to draw an enumeration; no run-time state.
struct EnumFieldAttribute {};
struct EnumFlagsAttribute {};

class ImportableObjectBase : public engine::DataAsset {
 public:
  std::string importName;

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("importName", &ImportableObjectBase::importName);
  }
};

class ImportableObjectListBase : public engine::DataAsset {
 public:
  // The spreadsheet's path, or the asset's own name when none is set.
  std::string ImportExcelPath() const { return importExcelPath.empty() ? AssetName() : importExcelPath; }

  template <class T>
  static void Describe(engine::Describer<T>& d) {
    d.Field("importExcelPath", &ImportableObjectListBase::importExcelPath);
  }

 private:
  std::string importExcelPath;
};

template <class T>
class ImportableObjectDictionary {
 public:
  // Rows without a name are skipped; a later row of a name replaces an earlier one.
  void Add(const T* row) {
    if (!row || row->importName.empty()) return;
    dictionary[row->importName] = row;
  }
  const T* Find(std::string_view importName) const {
    auto it = dictionary.find(importName);
    return it == dictionary.end() ? nullptr : it->second;
  }
  std::size_t Count() const { return dictionary.size(); }

 private:
  std::map<std::string, const T*, std::less<>> dictionary;
};

template <class T>
class ImportableObjectList : public ImportableObjectListBase {
 public:
  std::vector<const T*> list;

  ImportableObjectDictionary<T> MakeDictionary() const {
    ImportableObjectDictionary<T> d;
    for (const T* row : list)
      d.Add(row);
    return d;
  }

  template <class D>
  static void Describe(engine::Describer<D>& d) {
    ImportableObjectListBase::Describe(d);
    d.Field("list", &ImportableObjectList::list);
  }
};

// The development sample row and its list.
class SampleExcelData : public ImportableObjectBase {
 public:
  bool booleanValue = false;
  float floatValue = 0;
  int integerValue = 0;
  std::string stringValue;

  static void Describe(engine::Describer<SampleExcelData>& d) {
    ImportableObjectBase::Describe(d);
    d.Field("booleanValue", &SampleExcelData::booleanValue);
    d.Field("floatValue", &SampleExcelData::floatValue);
    d.Field("integerValue", &SampleExcelData::integerValue);
    d.Field("stringValue", &SampleExcelData::stringValue);
  }
};

class SampleExcelDataList : public ImportableObjectList<SampleExcelData> {
 public:
  static void Describe(engine::Describer<SampleExcelDataList>& d) { ImportableObjectList::Describe(d); }
};

// The imported lists by name, with a cache built on first use. The cache is
// the one thing that changes in it, so it is kept aside from the asset's data.
class ImportDataDictionary : public engine::DataAsset {
 public:
  std::string excelDirectory = "Assets/CorvatApp/Game/Excel";
  const SampleExcelDataList* sampleExcelDataList = nullptr;

  const SampleExcelData* FindSampleExcelData(std::string_view importName) const;
  void ResetDictionary() const { sampleExcelDataDictionary.reset(); }

  static void Describe(engine::Describer<ImportDataDictionary>& d) {
    d.Field("excelDirectory", &ImportDataDictionary::excelDirectory);
    d.Field("sampleExcelDataList", &ImportDataDictionary::sampleExcelDataList);
  }

 private:
  mutable std::unique_ptr<ImportableObjectDictionary<SampleExcelData>> sampleExcelDataDictionary;
};

inline const SampleExcelData* ImportDataDictionary::FindSampleExcelData(std::string_view importName) const {
  if (!sampleExcelDataDictionary) {
    sampleExcelDataDictionary = std::make_unique<ImportableObjectDictionary<SampleExcelData>>(
        sampleExcelDataList ? sampleExcelDataList->MakeDictionary() : ImportableObjectDictionary<SampleExcelData>{});
  }
  return sampleExcelDataDictionary->Find(importName);
}

}  // namespace CorvatApp
