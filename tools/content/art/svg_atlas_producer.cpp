/*
 * Turns SVG files, their settings and families of variants into sprite assets and atlas pages.
 * Gather makes the jobs; Declare uses their paths only, while Produce has threads rasterise them
 * through a disk cache, then packs each folder's pictures together and writes pages and sprite
 * fields. The threads write to their own jobs and leave errors there, so diagnostics and output
 * are touched from the calling thread alone. Rasterising may lower a job's scale, and the fields
 * are worked out from that final scale.
 */
#include "svg_atlas_producer.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "atlas_packer.h"
#include "engine/render/atlas_page.h"
#include "file_util.h"
#include "svg_layers.h"
#include "svg_raster.h"
#include "yaml_reader.h"

namespace content_compiler {
namespace fs = std::filesystem;
using engine::content::ContentError;
using engine::content::Node;

namespace {

constexpr double kDefaultScale = 2;
constexpr double kDefaultPixelsPerUnit = 100;
// Changes whenever rasterising would give other pixels for the same text.
constexpr const char* kRasterVersion = "r2";

bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// `s` must end with `suffix`; this is not checked here.
std::string Strip(const std::string& s, const std::string& suffix) {
  return s.substr(0, s.size() - suffix.size());
}

// A file that cannot be opened gives an empty string, which RasteriseCached takes to mean that no
// scale was noted.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Bytes are taken as unsigned, so that text outside ASCII hashes alike whatever the sign of char;
// the product wraps at 64 bits. The result names the cache files, so after a change here the
// existing ones are no longer found.
std::uint64_t Fnv(const std::string& s, std::uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

struct SpriteSettings {
  double pivotX = 0.5, pivotY = 0.5;
  // Given as at scale 1; Produce multiplies these by the scale the picture was drawn at.
  double border[4] = {0, 0, 0, 0};
  double scale = kDefaultScale;
  double pixelsPerUnit = kDefaultPixelsPerUnit;
  double detail = 0;  // the sharper copy's raster pixels per sprite pixel; 0: none
};

double Number(const Node& n, const std::string& file, Diagnostics& diag, double fallback) {
  if (!n.IsNumber()) {
    diag.Add(file, n.line, std::string("expected a number, found ") + n.KindName());
    return fallback;
  }
  return n.AsFloat();
}

// Reads the sprite settings of a map, over `s`; other keys in `allowed` pass.
void ReadSettings(const Node& map, const std::string& file, Diagnostics& diag, SpriteSettings& s,
                  const std::set<std::string>& allowed = {}) {
  if (map.GetKind() != Node::Kind::Map) {
    // A null node means that no settings were given: `s` stays as it is, without a message.
    if (!map.IsNull()) diag.Add(file, map.line, "expected a map of sprite settings");
    return;
  }
  // Settings are checked one by one: a value out of range is reported and leaves the old one, and
  // the keys after it still apply. As `s` is changed in place, a variant can start from its
  // family's defaults and override just the keys it names.
  for (auto& [key, value] : map.Fields()) {
    if (key == "pivot" || key == "border") {
      std::size_t n = key == "pivot" ? 2 : 4;
      if (value.GetKind() != Node::Kind::List || value.Items().size() != n) {
        diag.Add(file, value.line, key + " takes a list of " + std::to_string(n) + " numbers");
        continue;
      }
      for (std::size_t i = 0; i < n; ++i) {
        double v = Number(value.Items()[i], file, diag, 0);
        if (key == "pivot")
          (i == 0 ? s.pivotX : s.pivotY) = v;
        else
          s.border[i] = std::max(v, 0.0);
      }
    } else if (key == "detail") {
      // The fallback 0 is also the value for "none", so something that is not a number is reported
      // once and then passes the range check.
      double v = Number(value, file, diag, 0);
      if (v != 0 && (v <= 1 || v > 8)) {
        diag.Add(file, value.line, "detail must be above 1 and at most 8 (or 0 for none)");
        continue;
      }
      s.detail = v;
    } else if (key == "scale" || key == "pixelsPerUnit") {
      double v = Number(value, file, diag, 1);
      if (v <= 0 || (key == "scale" && v > 16)) {
        diag.Add(file, value.line, key + " must be above 0" + (key == "scale" ? " and at most 16" : ""));
        continue;
      }
      (key == "scale" ? s.scale : s.pixelsPerUnit) = v;
    } else if (!allowed.count(key)) {
      diag.Add(file, value.line, "unknown sprite setting '" + key + "'");
    }
  }
}

std::vector<std::string> Strings(const Node& n, const std::string& file, Diagnostics& diag) {
  std::vector<std::string> out;
  // Null counts as an empty list, so callers can pass an optional setting without testing for it.
  if (n.IsNull()) return out;
  if (n.GetKind() != Node::Kind::List) {
    diag.Add(file, n.line, "expected a list of names");
    return out;
  }
  for (auto& i : n.Items()) {
    if (i.GetKind() != Node::Kind::String)
      diag.Add(file, i.line, "expected a name");
    else
      out.push_back(i.AsString());
  }
  return out;
}

// One sprite to make: its path, the SVG text and its settings.
struct Job {
  // Without its file ending. It names the asset, and its folder part decides which atlas the
  // picture goes to.
  std::string path;
  std::string source;  // the file named in messages
  std::string svg;
  // The scale in here is lowered when the picture turns out too large for a page.
  SpriteSettings settings;
  RasterImage image;
  RasterImage detail;  // empty without a sharper copy
  // Filled while rasterising and reported after the threads are joined; a job with an error gets
  // no asset.
  std::string error;
};

// "crops/ripe" gives "crops"; a path without a slash gives an empty folder.
std::string Folder(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Reads the sources into jobs: plain SVGs and the variants of families.
std::vector<Job> Gather(const std::vector<SourceFile>& files, Diagnostics& diag, bool readSvg) {
  // Keyed by the path without its ending, which is how an SVG finds its settings or its family.
  // The maps are sorted, so the jobs come out in an order that does not depend on that of `files`,
  // and they hold pointers into `files`.
  std::map<std::string, const SourceFile*> svgs, sides, families;
  for (auto& f : files) {
    if (EndsWith(f.relPath, ".sprite.yaml"))
      sides[Strip(f.relPath, ".sprite.yaml")] = &f;
    else if (EndsWith(f.relPath, ".family.yaml"))
      families[Strip(f.relPath, ".family.yaml")] = &f;
    else
      svgs[Strip(f.relPath, ".svg")] = &f;
  }
  std::vector<Job> jobs;
  for (auto& [path, side] : sides) {
    if (!svgs.count(path)) diag.Add(side->fullPath, 1, "there is no " + path + ".svg beside these sprite settings");
    if (families.count(path)) diag.Add(side->fullPath, 1, "a family's template has no sprite settings of its own");
  }
  for (auto& [path, svg] : svgs) {
    // A family's template is drawn through its variants and is no sprite by itself.
    if (families.count(path)) continue;
    Job j;
    j.path = path;
    j.source = svg->fullPath;
    // Without `readSvg` the text stays empty, which is enough for a caller that wants paths and
    // not pixels.
    if (readSvg) j.svg = ReadAll(svg->fullPath);
    if (auto it = sides.find(path); it != sides.end()) {
      try {
        ReadSettings(ReadYamlFile(it->second->fullPath), it->second->fullPath, diag, j.settings);
      } catch (const ContentError& e) {
        // The job is still added below, with default settings, so its path stays known.
        diag.errors.push_back(e.what());
      }
    }
    jobs.push_back(std::move(j));
  }
  for (auto& [path, family] : families) {
    const std::string& file = family->fullPath;
    auto templ = svgs.find(path);
    if (templ == svgs.end()) {
      diag.Add(file, 1, "there is no " + path + ".svg beside this family");
      continue;
    }
    Node doc;
    try {
      doc = ReadYamlFile(file);
    } catch (const ContentError& e) {
      diag.errors.push_back(e.what());
      continue;
    }
    for (auto& [key, value] : doc.Fields()) {
      if (key != "layers" && key != "defaults" && key != "variants")
        diag.Add(file, value.line, "unknown family setting '" + key + "'");
    }
    std::vector<std::string> layerList = Strings(doc["layers"], file, diag);
    std::set<std::string> layers(layerList.begin(), layerList.end());
    SpriteSettings defaults;
    ReadSettings(doc["defaults"], file, diag, defaults);
    std::string text = readSvg ? ReadAll(templ->second->fullPath) : std::string();
    if (readSvg) {
      std::set<std::string> found;
      // Called with nothing to drop, just for the ids it puts in `found`; the text it returns is
      // not used.
      DropGroups(text, {}, found);
      for (auto& l : layerList)
        if (!found.count(l)) diag.Add(file, doc["layers"].line, "the template has no <g id=\"" + l + "\">");
    }
    const Node& variants = doc["variants"];
    if (variants.GetKind() != Node::Kind::List || variants.Items().empty()) {
      diag.Add(file, doc.line, "a family needs a list of 'variants'");
      continue;
    }
    std::set<std::string> names;
    std::string folder = Folder(path);
    for (auto& v : variants.Items()) {
      const Node& name = v["name"];
      if (name.GetKind() != Node::Kind::String || name.AsString().empty() ||
          name.AsString().find('/') != std::string::npos) {
        diag.Add(file, v.line, "a variant needs a 'name' without folders");
        continue;
      }
      if (!names.insert(name.AsString()).second) {
        diag.Add(file, name.line, "the variant '" + name.AsString() + "' is named twice");
        continue;
      }
      Job j;
      // A variant takes the template's folder but not its name: "ripe" in the family
      // "crops/tomato" becomes "crops/ripe".
      j.path = folder.empty() ? name.AsString() : folder + "/" + name.AsString();
      j.source = file;
      // The defaults are copied first, and the variant's own keys are then read over them.
      j.settings = defaults;
      ReadSettings(v, file, diag, j.settings, {"name", "keep", "replace"});
      // Listed layers are dropped unless kept: with layers a, b and c, a variant that keeps b
      // drops a and c, and one without 'keep' drops all three.
      std::set<std::string> drop = layers;
      for (auto& k : Strings(v["keep"], file, diag)) {
        if (!layers.count(k)) diag.Add(file, v["keep"].line, "'" + k + "' is not one of the family's layers");
        drop.erase(k);
      }
      std::vector<std::pair<std::string, std::string>> pairs;
      const Node& replace = v["replace"];
      if (replace.GetKind() == Node::Kind::Map) {
        for (auto& [from, to] : replace.Fields()) {
          if (to.GetKind() != Node::Kind::String)
            diag.Add(file, to.line, "a replacement is a text");
          else
            pairs.emplace_back(from, to.AsString());
        }
      } else if (!replace.IsNull()) {
        diag.Add(file, replace.line, "'replace' takes a map of texts");
      }
      if (readSvg) {
        std::set<std::string> found;
        // The replacements come first, so DropGroups works on the variant's own text and not on
        // the template's.
        j.svg = DropGroups(ReplaceTokens(text, pairs), drop, found);
      }
      jobs.push_back(std::move(j));
    }
  }
  // A plain SVG and a variant, or variants of two families in one folder, can arrive at the same
  // path.
  std::set<std::string> seen;
  for (auto& j : jobs)
    if (!seen.insert(j.path).second) diag.Add(j.source, 1, "a second sprite at '" + j.path + "'");
  return jobs;
}

// Rasterises `svg` at `scale` into `image`, through the cache. A picture too
// large for a page of side `pageSide` is drawn smaller, as sharp as the page
// allows, and `scale` tells the scale it was drawn at.
bool RasteriseCached(const std::string& svg, double& scale, int pageSide, const std::string& cacheDir,
                     RasterImage& image, std::string& error) {
  // The key holds what decides the pixels: the text, the scale asked for, the page side that
  // limits it and the raster version. With one of them left out, a cached picture could stand in
  // for a different one.
  std::string key = svg + "\n" + std::to_string(scale) + ":" + std::to_string(pageSide) + kRasterVersion;
  char name[32];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(Fnv(key)));
  fs::path cached = fs::path(cacheDir) / "svg" / (std::string(name) + ".page");
  std::error_code ec;
  if (fs::exists(cached, ec)) {
    // A cached page that does not decode counts as absent: the picture is drawn again and the page
    // rewritten.
    if (auto img = engine::DecodeAtlasPage(ReadAll(cached.string()))) {
      image = {img->width, img->height, std::move(img->pixels)};
      std::string drawnAt = ReadAll(cached.string() + ".scale");
      // The scale file is written just for pictures that were shrunk; without it the scale asked
      // for is the one they were drawn at.
      if (!drawnAt.empty()) scale = std::stod(drawnAt);
      return true;
    }
  }
  const double asked = scale;
  if (!RasteriseSvg(svg, scale, image, error)) return false;
  // The padding goes on both sides, so a 2048 page leaves 2040 for the picture and a 4096 page
  // 4088.
  int limit = pageSide - 2 * kAtlasPadding;
  if (image.width > limit || image.height > limit) {
    // The longer side decides. A picture that came out 4080 wide at scale 2 is drawn again for a
    // 2048 page at 2 * 2040 / 4080 = 1.
    scale *= static_cast<double>(limit) / std::max(image.width, image.height);
    if (!RasteriseSvg(svg, scale, image, error)) return false;
  }
  fs::create_directories(cached.parent_path(), ec);
  // The scale goes first: a reader that finds the page finds its scale too.
  if (scale != asked) {
    std::ostringstream drawnAt;
    // 17 digits bring back the same double through stod, so a picture from the cache gets the same
    // fields as a newly drawn one.
    drawnAt << std::setprecision(17) << scale;
    WriteFileWhole(cached.string() + ".scale", drawnAt.str());
  }
  WriteFileWhole(cached, engine::EncodeAtlasPage(image.width, image.height, image.pixels));
  return true;
}

// The picture must be drawn before its sharper copy, whose scale and worth depend on how the
// picture came out.
void Rasterise(Job& j, const std::string& cacheDir) {
  if (!RasteriseCached(j.svg, j.settings.scale, kSharedPageSize, cacheDir, j.image, j.error)) return;
  if (j.settings.detail <= 0) return;
  // The sharper copy has a page of its own, loaded only while it is drawn large.
  double detailScale = j.settings.scale * j.settings.detail;
  // A failure here sets the job's error too, so the whole sprite is left out and not just its
  // copy.
  if (!RasteriseCached(j.svg, detailScale, kMaxPageSize, cacheDir, j.detail, j.error)) return;
  // A copy that a page cannot hold larger than the sprite itself adds nothing.
  if (j.detail.width <= j.image.width) j.detail = {};
}

}  // namespace

bool SvgAtlasProducer::Accepts(const std::string& relPath) const {
  // Gather takes a path with neither YAML ending for an SVG, so an ending added here needs a
  // branch of its own there.
  return EndsWith(relPath, ".svg") || EndsWith(relPath, ".sprite.yaml") || EndsWith(relPath, ".family.yaml");
}

void SvgAtlasProducer::Declare(const std::vector<SourceFile>& files, ContentIndex& index, Diagnostics&) {
  // Errors are reported once, when producing.
  Diagnostics quiet;
  // The YAML files are still read in this pass, because the variants' names come from them.
  for (auto& j : Gather(files, quiet, false))
    index.assetTypes[j.path] = "Sprite";
}

void SvgAtlasProducer::Produce(const std::vector<SourceFile>& files, const ContentIndex&, ProduceContext& ctx) {
  std::vector<Job> jobs = Gather(files, ctx.Diag(), true);
  // Each index is handed out once, so no two threads work on the same job and the jobs need no
  // lock. `jobs` must keep its size until the threads are joined.
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++)
      Rasterise(jobs[i], ctx.CacheDir());
  };
  std::vector<std::thread> threads;
  // The calling thread is one of the n: with 4 jobs three threads are started and this one works
  // as the fourth, and with 1 none is started.
  int n = std::clamp(ctx.Jobs(), 1, 16);
  for (int t = 1; t < n; ++t)
    threads.emplace_back(work);
  work();
  // Images, scales and errors may be read only from here on, when no thread can still be writing
  // them.
  for (auto& t : threads)
    t.join();

  // The groups hold pointers into `jobs`, which must not grow or move while they are in use.
  std::map<std::string, std::vector<Job*>> byFolder;
  for (auto& j : jobs) {
    if (!j.error.empty()) {
      ctx.Diag().Add(j.source, 1, j.path + ": " + j.error);
      continue;
    }
    byFolder[Folder(j.path)].push_back(&j);
  }
  for (auto& [folder, group] : byFolder) {
    std::vector<std::pair<int, int>> sizes;
    std::vector<const RasterImage*> images;
    // Sizes, images and later the placements all share the index of `group`.
    for (Job* j : group) {
      sizes.emplace_back(j->image.width, j->image.height);
      images.push_back(&j->image);
    }
    AtlasLayout layout = PackAtlas(sizes);
    std::vector<RasterImage> pages = ComposePages(layout, images);
    // Pictures in the top folder share the name "_", so their first page is "atlas/_/0".
    std::string prefix = "atlas/" + (folder.empty() ? std::string("_") : folder) + "/";
    for (std::size_t p = 0; p < pages.size(); ++p) {
      const std::string entry = prefix + std::to_string(p);
      ctx.AddEntry(entry, engine::EncodeAtlasPage(pages[p].width, pages[p].height, pages[p].pixels));
      // The full page has been encoded by now, so its pixels can be moved out and halved without a
      // copy.
      engine::AtlasPageImage half{pages[p].width, pages[p].height, std::move(pages[p].pixels)};
      engine::HalveAtlasPage(half);
      ctx.AddEntry(engine::HalfPageEntry(entry), engine::EncodeAtlasPage(half.width, half.height, half.pixels));
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
      const Job& j = *group[i];
      const AtlasPlacement& at = layout.placements[i];
      if (at.page < 0) {
        ctx.Diag().Add(j.source, 1, j.path + " does not fit on an atlas page");
        continue;
      }
      // UVs are fractions of the page as cut, not of the square it was packed in. A picture 100
      // wide at x = 4 on a page cut to 112 runs from 4/112 to 104/112.
      const double across = layout.pageExtents[static_cast<std::size_t>(at.page)].first;
      const double down = layout.pageExtents[static_cast<std::size_t>(at.page)].second;
      const SpriteSettings& s = j.settings;
      auto list = [](std::initializer_list<double> v) {
        Node n = Node::List();
        for (double d : v)
          n.Append(Node::Float(d));
        return n;
      };
      Node fields = Node::Map();
      fields.Set("page", Node::String(prefix + std::to_string(at.page)));
      fields.Set("uv",
                 list({at.x / across, at.y / down, (at.x + j.image.width) / across, (at.y + j.image.height) / down}));
      fields.Set("size", list({static_cast<double>(j.image.width), static_cast<double>(j.image.height)}));
      // Scaling this along with the pixels keeps the sprite's size in units: an SVG 64 wide at
      // scale 2 has 128 pixels at 200 to the unit, which is 0.64 units, the same as 64 at 100.
      fields.Set("pixelsPerUnit", Node::Float(s.pixelsPerUnit * s.scale));
      fields.Set("pivot", list({s.pivotX, s.pivotY}));
      fields.Set("border",
                 list({s.border[0] * s.scale, s.border[1] * s.scale, s.border[2] * s.scale, s.border[3] * s.scale}));
      if (!j.detail.pixels.empty()) {
        // The sharper copy fills a page of its own, so that it is only loaded when drawn large.
        std::string detailPage = "atlas/" + j.path + ".detail";
        // The copy goes in without padding and, unlike the shared pages, without a half-size
        // entry. The size and border fields still describe the picture on the shared page.
        ctx.AddEntry(detailPage, engine::EncodeAtlasPage(j.detail.width, j.detail.height, j.detail.pixels));
        fields.Set("detailPage", Node::String(detailPage));
        fields.Set("detailSize", list({static_cast<double>(j.detail.width), static_cast<double>(j.detail.height)}));
      }
      ctx.AddAsset(j.path, "Sprite", std::move(fields));
    }
  }
}

}  // namespace content_compiler
