/*
 * Turns a list of walkable boxes into a tiled Detour navigation mesh and keeps it cut around
 * obstacles that come, go and move. Build rasterizes the box tops tile by tile into layers, stores
 * them in a tile cache, lets the cache make the mesh tiles, then creates the crowd, cuts the
 * registered obstacles and places the registered agents. Obstacle calls mark slots and may queue
 * removals; UpdateObstacles offers these to the cache, and ApplyChanges runs the cache until the
 * mesh has caught up. Slots outlive the mesh: DestroyMesh drops their Detour handles but keeps the
 * registrations for the next Build.
 */
#include "engine/nav/nav_world.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCacheBuilder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/nav/nav_internal.h"
#include "engine/scene/scene_object.h"

namespace engine::nav_detail {
namespace {

// Set by the constructor and cleared by the destructor; it does not own the world.
NavWorld* current = nullptr;
// Sizes both the cache and the tile bits of polygon references, and RasterizeTile drops layers
// beyond it, so the three stay in step.
constexpr int kMaxLayersPerTile = 4;
// MeshProcess puts this flag on walkable polygons, and both the world's filter and the crowd's
// filter ask for it. A polygon with flags 0 is invisible to them.
constexpr unsigned short kWalkFlag = 1;

// Rounds up to a power of two: 24 gives 32, while 0 and 1 both give 1.
unsigned int NextPow2(unsigned int v) {
  unsigned int p = 1;
  while (p < v)
    p <<= 1;
  return p;
}
// Rounds down, so the result is exact only for powers of two; 0 and 1 give 0.
int Log2(unsigned int v) {
  int r = 0;
  while (v > 1) {
    v >>= 1;
    ++r;
  }
  return r;
}

// The yaw of a rotation about the vertical axis, in radians.
float Yaw(const Quat& q) {
  // Yaw 0 faces +Z and a quarter turn faces +X, hence x before z in atan2. Pitch and roll are
  // lost.
  Vec3 f = q * Vec3(0, 0, 1);
  return std::atan2(f.x, f.z);
}

}  // namespace

// Layers are kept as they are: the field is small and memory is not short.
struct NavWorld::Compressor final : dtTileCacheCompressor {
  int maxCompressedSize(const int bufferSize) override { return bufferSize; }
  dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                    const int maxCompressedSize, int* compressedSize) override {
    // An oversized block is refused whole, never cut short, and the output size is then left
    // unwritten.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<std::size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
  }
  dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                      const int maxBufferSize, int* bufferSize) override {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<std::size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
  }
};

// Runs for each mesh tile the cache builds, including rebuilds after an obstacle change, so new
// polygons get their flags without a second pass.
struct NavWorld::MeshProcess final : dtTileCacheMeshProcess {
  void process(dtNavMeshCreateParams* params, unsigned char* areas, unsigned short* flags) override {
    for (int i = 0; i < params->polyCount; ++i)
      flags[i] = areas[i] == DT_TILECACHE_WALKABLE_AREA ? kWalkFlag : 0;
  }
};

// The context is made with false, which turns off Recast's logging and timers.
NavWorld::NavWorld()
    : ctx_(std::make_unique<rcContext>(false)),
      alloc_(std::make_unique<dtTileCacheAlloc>()),
      compressor_(std::make_unique<Compressor>()),
      meshProcess_(std::make_unique<MeshProcess>()) {
  filter_.setIncludeFlags(kWalkFlag);
  filter_.setExcludeFlags(0);
  current = this;
}

// Agents and obstacles may outlive the world, so their slot numbers are reset first; otherwise
// they would index into a world that is gone.
NavWorld::~NavWorld() {
  for (auto& s : agents_)
    if (s.agent) s.agent->slot_ = -1;
  for (auto& o : obstacles_)
    if (o.obstacle) o.obstacle->handle_ = 0;
  DestroyMesh();
  // A world made later may have taken the pointer over, and it must keep it.
  if (current == this) current = nullptr;
}

NavWorld* NavWorld::Current() {
  return current;
}

// The constructor sets current, so the pointer is valid once AddSystem's argument has been made.
// The engine owns the world.
NavWorld& NavWorld::Get() {
  if (!current) Engine::Get().AddSystem(std::make_unique<NavWorld>());
  return *current;
}

void NavWorld::Run(EnginePhase phase) {
  if (phase == EnginePhase::Animation) Update(Time::Delta());
}

// ---- building ----

void NavWorld::DestroyMesh() {
  // Crowd indices and obstacle refs mean nothing without the crowd and cache freed below, so they
  // are dropped first. The slots themselves stay registered.
  for (auto& s : agents_)
    s.crowd = -1;
  for (auto& o : obstacles_)
    o.ref = 0;
  // These refs belong to the old cache; offered to a new one they could name some other obstacle.
  removals_.clear();
  // The crowd and the query point into the mesh, so they go before it. Detour's free functions
  // accept null, which lets Build call this on a half-made world.
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  dtFreeNavMeshQuery(query_);
  query_ = nullptr;
  dtFreeTileCache(tileCache_);
  tileCache_ = nullptr;
  dtFreeNavMesh(navMesh_);
  navMesh_ = nullptr;
}

// Agents stay registered but lose their goals, and are off the mesh until the next Build.
void NavWorld::Clear() {
  DestroyMesh();
  for (auto& s : agents_) {
    s.hasTarget = false;
    s.failed = false;
  }
}

// The old mesh is freed before the input is looked at, so a false return leaves no mesh at all.
bool NavWorld::Build(const std::vector<WalkableBox>& boxes, const NavMeshSettings& settings) {
  DestroyMesh();
  settings_ = settings;
  settings_.agentRadius = std::max(settings_.agentRadius, 0.0f);
  settings_.agentHeight = std::max(settings_.agentHeight, 0.01f);
  // Without a given size, three cells span the agent's radius: radius 0.6 gives cells of 0.2 and,
  // below, a cell height of 0.1. The lower bound keeps a zero radius from giving a zero cell,
  // which is later divided by.
  cs_ = settings_.cellSize > 0 ? settings_.cellSize : std::max(settings_.agentRadius / 3, 0.01f);
  ch_ = settings_.cellHeight > 0 ? settings_.cellHeight : cs_ * 0.5f;
  settings_.tileSize = std::clamp(settings_.tileSize, 8, 256);
  if (boxes.empty()) {
    Log::Error("navigation: a mesh needs at least one walkable box");
    return false;
  }

  // The top face of each box, as two triangles facing up.
  verts_.clear();
  tris_.clear();
  // Starting from the opposite extremes lets the first box set both corners.
  Vec3 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
  for (const WalkableBox& b : boxes) {
    // Negative sizes count as positive, which also keeps x0 <= x1 and z0 <= z1, as the winding
    // below needs.
    Vec3 h = glm::abs(b.size) * 0.5f;
    float y = b.center.y + h.y;
    float x0 = b.center.x - h.x, x1 = b.center.x + h.x, z0 = b.center.z - h.z, z1 = b.center.z + h.z;
    // Four vertices a box, three floats each: the third box starts at vertex 8.
    int base = static_cast<int>(verts_.size() / 3);
    for (Vec3 v : {Vec3(x0, y, z0), Vec3(x0, y, z1), Vec3(x1, y, z1), Vec3(x1, y, z0)})
      verts_.insert(verts_.end(), {v.x, v.y, v.z});
    // This winding gives an upward normal. Reversed, rcMarkWalkableTriangles would leave the faces
    // unwalkable.
    tris_.insert(tris_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    lo = glm::min(lo, b.center - h);
    hi = glm::max(hi, Vec3(b.center.x + h.x, y, b.center.z + h.z));
  }
  bmin_[0] = lo.x;
  // The room below equals the reach CutObstacle adds under an obstacle; the room above the highest
  // top holds an agent's height.
  bmin_[1] = lo.y - settings_.maxClimb - 2 * ch_;
  bmin_[2] = lo.z;
  bmax_[0] = hi.x;
  bmax_[1] = hi.y + settings_.agentHeight + 2 * ch_;
  bmax_[2] = hi.z;
  int gw = static_cast<int>(std::ceil((bmax_[0] - bmin_[0]) / cs_));
  int gh = static_cast<int>(std::ceil((bmax_[2] - bmin_[2]) / cs_));
  int ts = settings_.tileSize;
  // Rounds up so a partly filled tile still counts: 100 cells in tiles of 48 give (100 + 47) / 48
  // = 3.
  tilesX_ = (gw + ts - 1) / ts;
  tilesZ_ = (gh + ts - 1) / ts;

  dtTileCacheParams tc{};
  dtVcopy(tc.orig, bmin_);
  tc.cs = cs_;
  tc.ch = ch_;
  tc.width = ts;
  tc.height = ts;
  tc.walkableHeight = settings_.agentHeight;
  tc.walkableRadius = settings_.agentRadius;
  tc.walkableClimb = settings_.maxClimb;
  tc.maxSimplificationError = 1.3f;
  tc.maxTiles = tilesX_ * tilesZ_ * kMaxLayersPerTile;
  tc.maxObstacles = std::max(settings_.maxObstacles, 1);
  tileCache_ = dtAllocTileCache();
  // The cache keeps plain pointers to these three helpers, so they must live longer than it does.
  // The destructor frees the cache before the members go.
  if (!tileCache_ || dtStatusFailed(tileCache_->init(&tc, alloc_.get(), compressor_.get(), meshProcess_.get()))) {
    Log::Error("navigation: the obstacle cache could not be made");
    DestroyMesh();
    return false;
  }

  // Tile and polygon indices share 22 bits of a 32-bit reference, leaving the 10 bits Detour
  // demands for its salt. A 3 by 2 grid needs 24 tiles, rounded to 32: 5 tile bits and 17 polygon
  // bits. At the cap of 14, 8 bits remain, or 256 polygons a tile.
  int tileBits = std::min(Log2(NextPow2(static_cast<unsigned>(tilesX_ * tilesZ_ * kMaxLayersPerTile))), 14);
  int polyBits = 22 - tileBits;
  dtNavMeshParams mp{};
  dtVcopy(mp.orig, bmin_);
  mp.tileWidth = static_cast<float>(ts) * cs_;
  mp.tileHeight = static_cast<float>(ts) * cs_;
  mp.maxTiles = 1 << tileBits;
  mp.maxPolys = 1 << polyBits;
  navMesh_ = dtAllocNavMesh();
  query_ = dtAllocNavMeshQuery();
  // The checks run in order, so the query is only initialized on a mesh that already is. 2048 is
  // its search node limit.
  if (!navMesh_ || dtStatusFailed(navMesh_->init(&mp)) || !query_ || dtStatusFailed(query_->init(navMesh_, 2048))) {
    Log::Error("navigation: the mesh could not be made");
    DestroyMesh();
    return false;
  }
  if (!BuildTiles()) {
    DestroyMesh();
    return false;
  }
  // Zeroed before ApplyChanges, so cutting the existing obstacles below is counted.
  rebuiltTiles_ = 0;
  MakeCrowd();
  // The new cache knows none of the old cuts. The flag has to go up too, or ApplyChanges returns
  // at once.
  for (auto& o : obstacles_)
    if (o.obstacle) o.wanted = true, obstaclesChanged_ = true;
  // Cut before agents are placed, so none is put on ground that is about to vanish. Agents have no
  // crowd index yet, so the goal requests at its end do nothing.
  ApplyChanges();
  for (auto& s : agents_) {
    s.hasTarget = false;
    s.failed = false;
    if (s.agent) PlaceAgent(s, s.agent->Object().Position());
  }
  return true;
}

// Appends the tile's layers to out and returns how many, or -1 if a stage failed. Zero is a valid
// result for a tile without ground. The caller takes over the data blocks and must pass them on or
// dtFree them.
int NavWorld::RasterizeTile(int tx, int ty, std::vector<std::pair<unsigned char*, int>>& out) {
  const NavMeshSettings& st = settings_;
  rcConfig cfg{};
  cfg.cs = cs_;
  cfg.ch = ch_;
  cfg.walkableSlopeAngle = st.maxSlope;
  // Rounding goes against the agent: height and radius up, climb down. With cells of 0.2 by 0.1, a
  // radius of 0.5 becomes 3 cells and a climb of 0.25 becomes 2.
  cfg.walkableHeight = static_cast<int>(std::ceil(st.agentHeight / ch_));
  cfg.walkableClimb = static_cast<int>(std::floor(st.maxClimb / ch_));
  cfg.walkableRadius = static_cast<int>(std::ceil(st.agentRadius / cs_));
  cfg.maxEdgeLen = static_cast<int>(12.0f / cs_);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = st.tileSize;
  // The border lets erosion and filtering see the ground of neighbouring tiles, so that tile seams
  // are not treated as edges. A radius of 3 cells gives a border of 6, and a 48-cell tile a grid
  // of 60.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  rcVcopy(cfg.bmin, bmin_);
  rcVcopy(cfg.bmax, bmax_);
  float tw = static_cast<float>(cfg.tileSize) * cs_;
  // The tile's own square widened by the border. For tx 1, 48 cells of 0.2 and border 6, x runs
  // from origin + 8.4 to origin + 20.4, which is the 60 cells of cfg.width.
  cfg.bmin[0] = bmin_[0] + static_cast<float>(tx) * tw - static_cast<float>(cfg.borderSize) * cs_;
  cfg.bmin[2] = bmin_[2] + static_cast<float>(ty) * tw - static_cast<float>(cfg.borderSize) * cs_;
  cfg.bmax[0] = bmin_[0] + static_cast<float>(tx + 1) * tw + static_cast<float>(cfg.borderSize) * cs_;
  cfg.bmax[2] = bmin_[2] + static_cast<float>(ty + 1) * tw + static_cast<float>(cfg.borderSize) * cs_;

  rcHeightfield* hf = rcAllocHeightfield();
  rcCompactHeightfield* chf = rcAllocCompactHeightfield();
  rcHeightfieldLayerSet* lset = rcAllocHeightfieldLayerSet();
  // Stays -1 unless every stage below succeeds.
  int count = -1;
  int nv = static_cast<int>(verts_.size() / 3), nt = static_cast<int>(tris_.size() / 3);
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  if (hf && chf && lset && rcCreateHeightfield(ctx_.get(), *hf, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cs_, ch_)) {
    rcMarkWalkableTriangles(ctx_.get(), cfg.walkableSlopeAngle, verts_.data(), nv, tris_.data(), nt, areas.data());
    if (rcRasterizeTriangles(ctx_.get(), verts_.data(), nv, tris_.data(), areas.data(), nt, *hf, cfg.walkableClimb)) {
      // These work on the rasterized spans and must run before the compact field is built, which
      // takes over only what is still walkable.
      rcFilterLowHangingWalkableObstacles(ctx_.get(), cfg.walkableClimb, *hf);
      rcFilterLedgeSpans(ctx_.get(), cfg.walkableHeight, cfg.walkableClimb, *hf);
      rcFilterWalkableLowHeightSpans(ctx_.get(), cfg.walkableHeight, *hf);
      // Erosion pulls the walkable area in by the agent's radius, so that paths can be searched
      // for a point.
      if (rcBuildCompactHeightfield(ctx_.get(), cfg.walkableHeight, cfg.walkableClimb, *hf, *chf) &&
          rcErodeWalkableArea(ctx_.get(), cfg.walkableRadius, *chf) &&
          rcBuildHeightfieldLayers(ctx_.get(), *chf, cfg.borderSize, cfg.walkableHeight, *lset)) {
        count = 0;
        for (int i = 0; i < std::min(lset->nlayers, kMaxLayersPerTile); ++i) {
          const rcHeightfieldLayer& layer = lset->layers[i];
          dtTileCacheLayerHeader header{};
          header.magic = DT_TILECACHE_MAGIC;
          header.version = DT_TILECACHE_VERSION;
          header.tx = tx;
          header.ty = ty;
          header.tlayer = i;
          dtVcopy(header.bmin, layer.bmin);
          dtVcopy(header.bmax, layer.bmax);
          // The header holds these in single bytes; the tile size limit in BuildTiles keeps them
          // in range.
          header.width = static_cast<unsigned char>(layer.width);
          header.height = static_cast<unsigned char>(layer.height);
          header.minx = static_cast<unsigned char>(layer.minx);
          header.maxx = static_cast<unsigned char>(layer.maxx);
          header.miny = static_cast<unsigned char>(layer.miny);
          header.maxy = static_cast<unsigned char>(layer.maxy);
          header.hmin = static_cast<unsigned short>(layer.hmin);
          header.hmax = static_cast<unsigned short>(layer.hmax);
          unsigned char* data = nullptr;
          int size = 0;
          // A layer that cannot be packed is skipped without failing the tile.
          if (dtStatusFailed(dtBuildTileCacheLayer(compressor_.get(), &header, layer.heights, layer.areas, layer.cons,
                                                   &data, &size)))
            continue;
          out.emplace_back(data, size);
          ++count;
        }
      }
    }
  }
  // Reached on success and failure alike; null is accepted.
  rcFreeHeightfieldLayerSet(lset);
  rcFreeCompactHeightfield(chf);
  rcFreeHeightField(hf);
  return count;
}

bool NavWorld::BuildTiles() {
  // The tile and its border on both sides must fit in 255 cells: a radius of 3 cells leaves at
  // most 243. The border formula repeats the one in RasterizeTile, so change them together.
  if (settings_.tileSize > 255 - 2 * (static_cast<int>(std::ceil(settings_.agentRadius / cs_)) + 3)) {
    Log::Error("navigation: tiles of {} cells are too large", settings_.tileSize);
    return false;
  }
  for (int ty = 0; ty < tilesZ_; ++ty) {
    for (int tx = 0; tx < tilesX_; ++tx) {
      std::vector<std::pair<unsigned char*, int>> layers;
      // On -1 nothing has been appended, so there are no blocks to free here.
      if (RasterizeTile(tx, ty, layers) < 0) {
        Log::Error("navigation: tile {}, {} could not be built", tx, ty);
        return false;
      }
      for (auto& [data, size] : layers) {
        // With this flag the cache owns the block once it is added; after a failure it is still
        // ours to free.
        if (dtStatusFailed(tileCache_->addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) dtFree(data);
      }
    }
  }
  for (int ty = 0; ty < tilesZ_; ++ty)
    for (int tx = 0; tx < tilesX_; ++tx)
      tileCache_->buildNavMeshTilesAt(tx, ty, navMesh_);
  return true;
}

void NavWorld::MakeCrowd() {
  crowd_ = dtAllocCrowd();
  // The largest agent radius the crowd plans for: agent radius 0.6 gives 1.2, and 0.1 gives 0.5.
  float maxRadius = std::max(settings_.agentRadius * 2, 0.5f);
  crowd_->init(kMaxAgents, maxRadius, navMesh_);
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.5f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 1.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 3;
  // Index 0 here and for the filter below matches obstacleAvoidanceType and queryFilterType in
  // PushParameters.
  crowd_->setObstacleAvoidanceParams(0, &p);
  dtQueryFilter* f = crowd_->getEditableFilter(0);
  f->setIncludeFlags(kWalkFlag);
  f->setExcludeFlags(0);
}

// Finds the nearest mesh point within extents, which are half sizes counted from the point. ref is
// written only on success.
std::optional<Vec3> NavWorld::Sample(const Vec3& point, const Vec3& extents, dtPolyRef* ref) const {
  if (!query_) return std::nullopt;
  dtPolyRef r = 0;
  float nearest[3];
  Vec3 e = glm::abs(extents);
  // The search can succeed and still find nothing, which shows as a zero reference, so both are
  // tested.
  if (dtStatusFailed(query_->findNearestPoly(P(point), P(e), &filter_, &r, nearest)) || !r) return std::nullopt;
  if (ref) *ref = r;
  return V(nearest);
}

// ---- obstacles ----

void NavWorld::AddObstacle(NavMeshObstacle& o) {
  if (o.handle_) return;
  std::uint32_t i;
  // Reusing freed slots, rather than erasing them, keeps the handles of other obstacles valid.
  if (!freeObstacles_.empty()) {
    i = freeObstacles_.back();
    freeObstacles_.pop_back();
  } else {
    i = static_cast<std::uint32_t>(obstacles_.size());
    obstacles_.emplace_back();
  }
  obstacles_[i] = ObstacleSlot{};
  obstacles_[i].obstacle = &o;
  obstacles_[i].wanted = true;
  // Handles are the index plus one, so that 0 can mean unregistered.
  o.handle_ = i + 1;
  obstaclesChanged_ = true;
}

// The slot stays in the vector with a null obstacle, which the loops skip. The hole in the mesh
// closes at the next ApplyChanges.
void NavWorld::RemoveObstacle(NavMeshObstacle& o) {
  if (!o.handle_) return;
  ObstacleSlot& s = obstacles_[o.handle_ - 1];
  UncutObstacle(s);
  s.obstacle = nullptr;
  s.wanted = false;
  freeObstacles_.push_back(o.handle_ - 1);
  o.handle_ = 0;
}

// Needed for changes of shape or size: UpdateObstacles compares only position, rotation and scale.
void NavWorld::ObstacleChanged(NavMeshObstacle& o) {
  if (!o.handle_) return;
  ObstacleSlot& s = obstacles_[o.handle_ - 1];
  UncutObstacle(s);
  s.wanted = true;
  obstaclesChanged_ = true;
}

// The slot forgets its ref even if the cache refuses the removal; from then on removals_ alone
// remembers it. That lets the slot be cut anew while the old cut still waits.
void NavWorld::UncutObstacle(ObstacleSlot& s) {
  if (s.ref && tileCache_) {
    // The cache takes a limited number of changes between updates; the rest wait.
    if (dtStatusFailed(tileCache_->removeObstacle(s.ref))) removals_.push_back(s.ref);
    obstaclesChanged_ = true;
  }
  s.ref = 0;
}

// Needs a live cache and a slot with an obstacle. The pose is recorded first, as UpdateObstacles
// measures later movement from it.
void NavWorld::CutObstacle(ObstacleSlot& s) {
  NavMeshObstacle& o = *s.obstacle;
  SceneObject& obj = o.Object();
  s.position = obj.Position();
  s.rotation = obj.Rotation();
  s.scale = obj.LossyScale();
  Vec3 scale = glm::abs(s.scale);
  Vec3 c = obj.TransformPoint(o.center_);
  // The mesh is already eroded by the agent's radius, so the obstacle must grow by the same amount
  // to keep agents clear of it.
  float r = settings_.agentRadius;
  // Reach down to the ground the obstacle stands on.
  float below = settings_.maxClimb + 2 * ch_;
  dtObstacleRef ref = 0;
  dtStatus st;
  if (o.shape_ == NavMeshObstacle::Shape::Cylinder) {
    // The larger ground scale keeps the circle covering the shape: radius 0.5 at scale 2 by 1,
    // with agent radius 0.6, gives 1.6.
    float radius = o.radius_ * std::max(scale.x, scale.z) + r;
    float height = o.height_ * scale.y;
    // Detour wants the bottom centre. Height 2 centred at y 1 with a reach of 0.6 starts at -0.6
    // and is 2.6 high, so the top stays at 2.
    Vec3 base(c.x, c.y - height * 0.5f - below, c.z);
    st = tileCache_->addObstacle(P(base), radius, height + below, &ref);
  } else {
    Vec3 half = o.size_ * scale * 0.5f;
    half.x += r;
    half.z += r;
    // Half the reach goes into the size and half into lowering the centre, so the top stays where
    // it was.
    half.y += below * 0.5f;
    Vec3 center(c.x, c.y - below * 0.5f, c.z);
    float yaw = Yaw(s.rotation);
    float quarter = std::round(yaw / (glm::pi<float>() * 0.5f));
    // At whole quarter turns the box is still aligned to the axes, so plain bounds do. An odd
    // quarter swaps the sides: half sizes 2 by 0.5 become 0.5 by 2; abs makes -1 count like 1.
    if (std::abs(yaw - quarter * glm::pi<float>() * 0.5f) < 1e-3f) {
      if (static_cast<int>(std::abs(quarter)) % 2 == 1) std::swap(half.x, half.z);
      Vec3 lo = center - half, hi = center + half;
      st = tileCache_->addBoxObstacle(P(lo), P(hi), &ref);
    } else {
      st = tileCache_->addBoxObstacle(P(center), P(half), yaw, &ref);
    }
  }
  // On failure wanted stays set, so the next UpdateObstacles tries again. The log is written once
  // a slot, not on each retry.
  if (dtStatusSucceed(st)) {
    s.ref = ref;
    s.wanted = false;
  } else if (dtStatusDetail(st, DT_OUT_OF_MEMORY) && !s.refused) {
    s.refused = true;
    Log::Error("navigation: more than {} obstacles; '{}' waits for room", settings_.maxObstacles, obj.Path());
  }
}

void NavWorld::UpdateObstacles() {
  if (!tileCache_) return;
  // Old removals go first, ahead of new cuts; those refused again stay in the list.
  std::erase_if(removals_, [this](dtObstacleRef r) { return dtStatusSucceed(tileCache_->removeObstacle(r)); });
  // Moved or turned obstacles are cut again where they are now.
  for (auto& s : obstacles_) {
    if (!s.obstacle || s.wanted) continue;
    SceneObject& obj = s.obstacle->Object();
    Vec3 p = obj.Position();
    float threshold = s.obstacle->moveThreshold_;
    // Distance is measured from the last cut, so slow drift adds up: at threshold 0.5, steps of
    // 0.2 recut on the third. The small minimum ignores rounding noise at threshold 0.
    bool moved = glm::length(p - s.position) > std::max(threshold, 1e-4f);
    // A quaternion and its negative are the same rotation, hence abs. The limit is about half a
    // degree.
    bool turned = std::abs(glm::dot(obj.Rotation(), s.rotation)) < 0.99999f;
    bool scaled = glm::any(glm::greaterThan(glm::abs(obj.LossyScale() - s.scale), Vec3(1e-4f)));
    if (moved || turned || scaled) {
      UncutObstacle(s);
      s.wanted = true;
      obstaclesChanged_ = true;
    }
  }
  // A slot uncut just above is cut again in this same pass, at its new pose.
  for (auto& s : obstacles_)
    if (s.obstacle && s.wanted) CutObstacle(s);
}

// Movement that UpdateObstacles has not yet noticed is not reported.
bool NavWorld::HasPendingChanges() const {
  if (!tileCache_) return false;
  for (auto& s : obstacles_)
    if (s.obstacle && s.wanted) return true;
  return obstaclesChanged_;
}

void NavWorld::ApplyChanges() {
  if (!tileCache_ || !obstaclesChanged_) return;
  bool upToDate = false;
  // The cache rebuilds one tile a call; a handful of calls cover any change.
  for (int i = 0; i < 256 && !upToDate; ++i) {
    // Offered again each round, because update works off the cache's request queue and makes room
    // for what was refused.
    UpdateObstacles();
    tileCache_->update(0, navMesh_, &upToDate);
    // Counts calls to the cache, including one that finds nothing left to rebuild.
    ++rebuiltTiles_;
  }
  bool waiting = !removals_.empty();
  for (auto& s : obstacles_)
    if (s.obstacle && s.wanted) waiting = true;
  // Stays up while something waits for room, so the next frame tries again.
  obstaclesChanged_ = waiting;
  // Paths may cross what changed, and goals may now lie inside an obstacle.
  for (auto& s : agents_)
    if (s.agent && s.hasTarget) RequestTarget(s);
}

}  // namespace engine::nav_detail
