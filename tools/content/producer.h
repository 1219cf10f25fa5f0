#pragma once
// Producers turn source files other than YAML (pictures, fonts, music, stage
// maps) into data assets and raw bundle entries. Each claims files by path,
// declares the assets it will make before anything is checked, so that YAML
// can refer to them, then produces them.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/node.h"
#include "tree_compiler.h"

namespace content_compiler {

struct SourceFile {
  std::string relPath;   // under assets/, with '/'
  std::string fullPath;  // on disk
};

class ProduceContext {
 public:
  ProduceContext(Diagnostics& diag, std::string cacheDir, int jobs)
      : diag_(diag), cacheDir_(std::move(cacheDir)), jobs_(jobs) {}

  // A data asset at `path` of registered type `type`; its fields are checked
  // like those of a YAML asset.
  void AddAsset(const std::string& path, const std::string& type, engine::content::Node fields);
  // A raw entry of the main bundle, or of a named bundle when `bundle` is set.
  void AddEntry(const std::string& name, std::string data, const std::string& bundle = {});
  Diagnostics& Diag() { return diag_; }
  // A folder kept between builds, for results that are slow to make.
  const std::string& CacheDir() const { return cacheDir_; }
  int Jobs() const { return jobs_; }

  struct Asset {
    std::string path, type;
    engine::content::Node fields;
  };
  struct Entry {
    std::string name, data, bundle;
  };
  std::vector<Asset>& Assets() { return assets_; }
  std::vector<Entry>& Entries() { return entries_; }

 private:
  Diagnostics& diag_;
  std::string cacheDir_;
  int jobs_;
  std::vector<Asset> assets_;
  std::vector<Entry> entries_;
};

class Producer {
 public:
  virtual ~Producer() = default;
  virtual const char* Name() const = 0;
  // Whether this producer takes a file. A file no producer takes, and that is
  // not YAML content, is an error unless it is a README.
  virtual bool Accepts(const std::string& relPath) const = 0;
  // Records the assets it will make (path -> type) in the index.
  virtual void Declare(const std::vector<SourceFile>& files, ContentIndex& index, Diagnostics& diag) = 0;
  virtual void Produce(const std::vector<SourceFile>& files, const ContentIndex& index, ProduceContext& ctx) = 0;
};

// The producers the compiler runs, in order.
std::vector<std::unique_ptr<Producer>>& Producers();
void RegisterProducer(std::unique_ptr<Producer> producer);
// Registers every producer of the game's content.
void RegisterStandardProducers();

}  // namespace content_compiler
