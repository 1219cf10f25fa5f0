/*
 * Collects the assets and entries that producers hand over, in call order, and keeps the list of
 * registered producers.
 */
#include "producer.h"

namespace content_compiler {

void ProduceContext::AddAsset(const std::string& path, const std::string& type, engine::content::Node fields) {
  assets_.push_back(Asset{path, type, std::move(fields)});
}

void ProduceContext::AddEntry(const std::string& name, std::string data, const std::string& bundle) {
  entries_.push_back(Entry{name, std::move(data), bundle});
}

std::vector<std::unique_ptr<Producer>>& Producers() {
  // Built on the first call, so registering works however early it happens.
  static std::vector<std::unique_ptr<Producer>> producers;
  return producers;
}

void RegisterProducer(std::unique_ptr<Producer> producer) {
  Producers().push_back(std::move(producer));
}

}  // namespace content_compiler
